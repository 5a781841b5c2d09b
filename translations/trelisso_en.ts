<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>CorrectorWindow</name>
    <message numerus="yes">
        <source>Replace &quot;%1&quot; by &quot;%2&quot; in %n turn(s)</source>
        <translation>
            <numerusform>Replace &quot;%1&quot; by &quot;%2&quot; in %n turn</numerusform>
            <numerusform>Replace &quot;%1&quot; by &quot;%2&quot; in %n turns</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replacement(s) of &quot;%1&quot; by &quot;%2&quot;</source>
        <translation>
            <numerusform>%n replacement of &quot;%1&quot; by &quot;%2&quot;</numerusform>
            <numerusform>%n replacements of &quot;%1&quot; by &quot;%2&quot;</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VelomarWindow</name>
    <message numerus="yes">
        <source>Remove the %n file(s) from the list?</source>
        <translation>
            <numerusform>Remove the file from the list?</numerusform>
            <numerusform>Remove the %n files from the list?</numerusform>
        </translation>
    </message>
</context>
</TS>
