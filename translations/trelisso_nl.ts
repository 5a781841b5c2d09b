<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>About</name>
    <message>
        <source>Licence of %1: GNU General Public License, version 3 or any later version (GPL-3.0-or-later). It comes with no warranty.</source>
        <translation>Licentie van %1: GNU General Public License, versie 3 of een latere versie (GPL-3.0-or-later). Zonder enige garantie.</translation>
    </message>
    <message>
        <source>Libraries used:</source>
        <translation>Gebruikte bibliotheken:</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>F&amp;ile</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>B&amp;ewerken</translation>
    </message>
    <message>
        <source>&amp;Restructure</source>
        <translation>He&amp;rstructureren</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>&amp;Opslaan</translation>
    </message>
    <message>
        <source>&amp;Turn</source>
        <translation>Beur&amp;t</translation>
    </message>
    <message>
        <source>&amp;Listen</source>
        <translation>&amp;Luisteren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Open XML</source>
        <translation>XML openen</translation>
    </message>
    <message>
        <source>Open Soundfile</source>
        <translation>Geluidsbestand openen</translation>
    </message>
    <message>
        <source>Open Videofile</source>
        <translation>Videobestand openen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Opnieuw</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>&amp;Knippen	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>Kop&amp;iëren	Ctrl+C</translation>
    </message>
    <message>
        <source>P&amp;aste	Ctrl+V</source>
        <translation>Pl&amp;akken	Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Find ...</source>
        <translation>&amp;Zoeken …</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>Zoek &amp;volgende</translation>
    </message>
    <message>
        <source>Find pre&amp;vious</source>
        <translation>Zoek vo&amp;rige</translation>
    </message>
    <message>
        <source>Delete Empty Turns</source>
        <translation>Lege beurten verwijderen</translation>
    </message>
    <message>
        <source>Make a turn/speaker</source>
        <translation>Eén beurt per spreker maken</translation>
    </message>
    <message>
        <source>Glue turns with same speaker</source>
        <translation>Beurten van dezelfde spreker samenvoegen</translation>
    </message>
    <message>
        <source>Save XML</source>
        <translation>XML opslaan</translation>
    </message>
    <message>
        <source>Save XML as ...</source>
        <translation>XML opslaan als …</translation>
    </message>
    <message>
        <source>Make subtitles</source>
        <translation>Ondertitels maken</translation>
    </message>
    <message>
        <source>Export WebVTT</source>
        <translation>WebVTT exporteren</translation>
    </message>
    <message>
        <source>Export for FA</source>
        <translation>Exporteren voor FA</translation>
    </message>
    <message>
        <source>Export Word Transcript</source>
        <translation>Word-transcript exporteren</translation>
    </message>
    <message>
        <source>Export DOCX</source>
        <translation>DOCX exporteren</translation>
    </message>
    <message>
        <source>Export WhisperX JSON</source>
        <translation>WhisperX-JSON exporteren</translation>
    </message>
    <message>
        <source>Export ELAN (EAF)</source>
        <translation>ELAN (EAF) exporteren</translation>
    </message>
    <message>
        <source>Export Praat TextGrid</source>
        <translation>Praat-TextGrid exporteren</translation>
    </message>
    <message>
        <source>Export tab-delimited tiers</source>
        <translation>Lagen exporteren als tabgescheiden tekst</translation>
    </message>
    <message>
        <source>&amp;Next turn</source>
        <translation>&amp;Volgende beurt</translation>
    </message>
    <message>
        <source>&amp;Previous turn</source>
        <translation>V&amp;orige beurt</translation>
    </message>
    <message>
        <source>&amp;First turn</source>
        <translation>&amp;Eerste beurt</translation>
    </message>
    <message>
        <source>&amp;Last turn</source>
        <translation>&amp;Laatste beurt</translation>
    </message>
    <message>
        <source>S&amp;plit the turn at the caret</source>
        <translation>Beurt &amp;splitsen bij de cursor</translation>
    </message>
    <message>
        <source>&amp;Merge with the next turn</source>
        <translation>Samenvoegen &amp;met de volgende beurt</translation>
    </message>
    <message>
        <source>Next &amp;doubtful word</source>
        <translation>Volgend twijfel&amp;achtig woord</translation>
    </message>
    <message>
        <source>&amp;Go to a time ...</source>
        <translation>&amp;Ga naar een tijd …</translation>
    </message>
    <message>
        <source>Start of the turn earlier</source>
        <translation>Begin van de beurt eerder</translation>
    </message>
    <message>
        <source>Start of the turn later</source>
        <translation>Begin van de beurt later</translation>
    </message>
    <message>
        <source>End of the turn earlier</source>
        <translation>Einde van de beurt eerder</translation>
    </message>
    <message>
        <source>End of the turn later</source>
        <translation>Einde van de beurt later</translation>
    </message>
    <message>
        <source>Ten turns &amp;on</source>
        <translation>Tien beurten vooru&amp;it</translation>
    </message>
    <message>
        <source>Ten turns &amp;back</source>
        <translation>Tien beurten &amp;terug</translation>
    </message>
    <message>
        <source>&amp;Play / stop</source>
        <translation>&amp;Afspelen / stoppen</translation>
    </message>
    <message>
        <source>Play / stop</source>
        <translation>Afspelen / stoppen</translation>
    </message>
    <message>
        <source>&amp;Replay the turn</source>
        <translation>Beurt &amp;opnieuw afspelen</translation>
    </message>
    <message>
        <source>Step &amp;back</source>
        <translation>Stap &amp;terug</translation>
    </message>
    <message>
        <source>Step &amp;forward</source>
        <translation>Stap &amp;vooruit</translation>
    </message>
    <message>
        <source>&amp;Slower</source>
        <translation>&amp;Langzamer</translation>
    </message>
    <message>
        <source>F&amp;aster</source>
        <translation>&amp;Sneller</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Sneltoetsen</translation>
    </message>
    <message>
        <source>About Trelisso</source>
        <translation>Over Trelisso</translation>
    </message>
    <message>
        <source>Search &amp;&amp; Replace	Ctrl+H</source>
        <translation>Zoeken en vervangen	Ctrl+H</translation>
    </message>
    <message>
        <source>Search &amp; Replace</source>
        <translation>Zoeken en vervangen</translation>
    </message>
    <message>
        <source>Make a sentence	Ctrl+S</source>
        <translation>Zin maken	Ctrl+S</translation>
    </message>
    <message>
        <source>Make a sentence</source>
        <translation>Zin maken</translation>
    </message>
    <message>
        <source>Glue turn with prev one</source>
        <translation>Beurt samenvoegen met de vorige</translation>
    </message>
    <message>
        <source>Glue turn with next one</source>
        <translation>Beurt samenvoegen met de volgende</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>&amp;Handleiding</translation>
    </message>
</context>
<context>
    <name>CorrectorSettingsPage</name>
    <message>
        <source>Show expert mode</source>
        <translation>Expertmodus tonen</translation>
    </message>
    <message>
        <source>Show the speakers</source>
        <translation>De sprekers tonen</translation>
    </message>
    <message>
        <source>Word times in WebVTT</source>
        <translation>Woordtijden in WebVTT</translation>
    </message>
    <message>
        <source>Export WebVTT: each word&apos;s start time before it, for captions that follow the speech word by word</source>
        <translation>WebVTT-export: de begintijd van elk woord ervoor, voor ondertitels die de spraak woord voor woord volgen</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassiek</translation>
    </message>
    <message>
        <source>By the rules</source>
        <translation>Volgens de regels</translation>
    </message>
    <message>
        <source>Classic: one cue per turn, divided by characters. By the rules: cues cut at the words&apos; times to the limits below, at sentence ends, clauses and pauses, with balanced lines</source>
        <translation>Klassiek: één ondertitel per beurt, verdeeld op tekens. Volgens de regels: ondertitels geknipt op de tijden van de woorden, binnen de grenzen hieronder, bij zinseinden, bijzinnen en pauzes, met evenwichtige regels</translation>
    </message>
    <message>
        <source>Minimal amount of characters per turn</source>
        <translation>Minimaal aantal tekens per beurt</translation>
    </message>
    <message>
        <source>Use the recognizer&apos;s speakers</source>
        <translation>De sprekers van de herkenner gebruiken</translation>
    </message>
    <message>
        <source>Import: a new turn at every change of the speaker the recognizer found, named by its label</source>
        <translation>Importeren: een nieuwe beurt bij elke wisseling van de spreker die de herkenner vond, genoemd naar zijn label</translation>
    </message>
    <message>
        <source>Keep the word times</source>
        <translation>De woordtijden bewaren</translation>
    </message>
    <message>
        <source>Import: every word of a JSON result kept with its times and score</source>
        <translation>Importeren: elk woord van een JSON-resultaat bewaard met zijn tijden en score</translation>
    </message>
    <message>
        <source>Automatic opening of the AV-file</source>
        <translation>AV-bestand automatisch openen</translation>
    </message>
    <message>
        <source>How far playing steps back when it stops, in milliseconds</source>
        <translation>Hoe ver het afspelen terugspringt als het stopt, in milliseconden</translation>
    </message>
    <message>
        <source>While there are unsaved corrections, a copy to recover them after a crash is written this often; 0 writes none</source>
        <translation>Zolang er niet-opgeslagen correcties zijn, wordt zo vaak een kopie geschreven om ze na een crash terug te halen; 0 schrijft er geen</translation>
    </message>
    <message>
        <source>How many changes Undo can take back</source>
        <translation>Hoeveel wijzigingen Ongedaan maken kan terugdraaien</translation>
    </message>
    <message>
        <source>The memory Undo may keep, in MB; past it the oldest changes can no longer be taken back</source>
        <translation>Het geheugen dat Ongedaan maken mag gebruiken, in MB; daarboven kunnen de oudste wijzigingen niet meer worden teruggedraaid</translation>
    </message>
    <message>
        <source>Words the recognizer was less sure of are shaded in the memo, the less sure the darker; 0 shades none</source>
        <translation>Woorden waarvan de herkenner minder zeker was, worden in de memo gearceerd, hoe onzekerder hoe donkerder; 0 arceert niets</translation>
    </message>
    <message>
        <source>The transcript&apos;s language</source>
        <translation>De taal van het transcript</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Nederlands</translation>
    </message>
    <message>
        <source>English (US)</source>
        <translation>Engels (VS)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
    <message>
        <source>Misspelt words are underlined in the memo; its menu offers suggestions</source>
        <translation>Verkeerd gespelde woorden worden in de memo onderstreept; het menu ervan geeft suggesties</translation>
    </message>
    <message>
        <source>Glue turns to each other</source>
        <translation>Beurten aan elkaar plakken</translation>
    </message>
    <message>
        <source>Auto Save the file</source>
        <translation>Het bestand automatisch opslaan</translation>
    </message>
    <message>
        <source>Subtitle style</source>
        <translation>Stijl van de ondertitels</translation>
    </message>
    <message>
        <source>Subtitles: characters a line</source>
        <translation>Ondertitels: tekens per regel</translation>
    </message>
    <message>
        <source>Subtitles: lines a cue</source>
        <translation>Ondertitels: regels per ondertitel</translation>
    </message>
    <message>
        <source>Subtitles: characters a second</source>
        <translation>Ondertitels: tekens per seconde</translation>
    </message>
    <message>
        <source>Subtitles: shortest cue in milliseconds</source>
        <translation>Ondertitels: kortste ondertitel in milliseconden</translation>
    </message>
    <message>
        <source>Subtitles: longest cue in milliseconds</source>
        <translation>Ondertitels: langste ondertitel in milliseconden</translation>
    </message>
    <message>
        <source>Subtitles: gap between cues in milliseconds</source>
        <translation>Ondertitels: ruimte tussen ondertitels in milliseconden</translation>
    </message>
    <message>
        <source>Back Time in milliseconds (max 5 sec)</source>
        <translation>Terugtijd in milliseconden (max. 5 s)</translation>
    </message>
    <message>
        <source>Shift Time in milliseconds (max 10 sec)</source>
        <translation>Verschuiftijd in milliseconden (max. 10 s)</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Lettergrootte</translation>
    </message>
    <message>
        <source>Recovery copy every ... seconds (0: never)</source>
        <translation>Herstelkopie elke … seconden (0: nooit)</translation>
    </message>
    <message>
        <source>Undo steps kept</source>
        <translation>Bewaarde stappen voor Ongedaan maken</translation>
    </message>
    <message>
        <source>Undo memory (MB)</source>
        <translation>Geheugen voor Ongedaan maken (MB)</translation>
    </message>
    <message>
        <source>Doubtful words: recognizer&apos;s score below</source>
        <translation>Twijfelachtige woorden: score van de herkenner onder</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Spelling</translation>
    </message>
    <message>
        <source>Language of the program</source>
        <translation>Taal van het programma</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Instellingen herstellen</translation>
    </message>
    <message>
        <source>Every setting back to its start value</source>
        <translation>Elke instelling terug naar haar beginwaarde</translation>
    </message>
    <message>
        <source>Reset every setting to its start value?</source>
        <translation>Elke instelling terugzetten naar haar beginwaarde?</translation>
    </message>
</context>
<context>
    <name>CorrectorWindow</name>
    <message>
        <source>File not found: %1</source>
        <translation>Bestand niet gevonden: %1</translation>
    </message>
    <message>
        <source>Correction of the Whisper-results</source>
        <translation>Correctie van de Whisper-resultaten</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (alleen-lezen)</translation>
    </message>
    <message>
        <source>About Trelisso</source>
        <translation>Over Trelisso</translation>
    </message>
    <message>
        <source>Corrects the transcripts of the Whisper and WhisperX speech recognizers.</source>
        <translation>Corrigeert de transcripten van de spraakherkenners Whisper en WhisperX.</translation>
    </message>
    <message>
        <source>Export Word Transcript</source>
        <translation>Word-transcript exporteren</translation>
    </message>
    <message>
        <source>Export Word Transcript (after Export for FA)</source>
        <translation>Word-transcript exporteren (na Exporteren voor FA)</translation>
    </message>
    <message>
        <source>Restructure</source>
        <translation>Herstructureren</translation>
    </message>
    <message>
        <source>Glue turn %1 with %2</source>
        <translation>Beurt %1 samenvoegen met %2</translation>
    </message>
    <message>
        <source>Split turn %1</source>
        <translation>Beurt %1 splitsen</translation>
    </message>
    <message>
        <source>Are you sure to take the following steps: Remove empty turns, Make a turn per speaker and Combine all turns with the same speaker?</source>
        <translation>Weet u zeker dat u de volgende stappen wilt uitvoeren: lege beurten verwijderen, één beurt per spreker maken en alle beurten van dezelfde spreker samenvoegen?</translation>
    </message>
    <message>
        <source>XML-file (*.xml)</source>
        <translation>XML-bestand (*.xml)</translation>
    </message>
    <message>
        <source>Audio-file (*.wav *.mp3 *.m4a)</source>
        <translation>Audiobestand (*.wav *.mp3 *.m4a)</translation>
    </message>
    <message>
        <source>Video-file (*.mp4 *.mpg *.m4v *.mpeg *.mts *.vob)</source>
        <translation>Videobestand (*.mp4 *.mpg *.m4v *.mpeg *.mts *.vob)</translation>
    </message>
    <message>
        <source>Text-file (*.txt)</source>
        <translation>Tekstbestand (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Nothing was imported: %1 holds no words to import.</source>
        <translation>Er is niets geïmporteerd: %1 bevat geen woorden om te importeren.</translation>
    </message>
    <message>
        <source>Cannot open %1: expected a transcript (.xml) or a recognizer result (%2).</source>
        <translation>%1 kan niet worden geopend: verwacht werd een transcript (.xml) of een resultaat van een herkenner (%2).</translation>
    </message>
    <message>
        <source>This transcript is open elsewhere and was opened read-only here. Save your corrections under another name?</source>
        <translation>Dit transcript is elders geopend en is hier alleen-lezen geopend. Uw correcties onder een andere naam opslaan?</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Opslaan als…</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Weggooien</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>The content of this transcription has been changed. Do you want to save this file?</source>
        <translation>De inhoud van deze transcriptie is gewijzigd. Wilt u dit bestand opslaan?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nee</translation>
    </message>
    <message>
        <source>Not found: %1</source>
        <translation>Niet gevonden: %1</translation>
    </message>
    <message>
        <source>Type a time as 83, 1:23 or 0:01:23.5</source>
        <translation>Typ een tijd als 83, 1:23 of 0:01:23.5</translation>
    </message>
    <message>
        <source>Doubtful: &quot;%1&quot;, score %2</source>
        <translation>Twijfelachtig: ‘%1’, score %2</translation>
    </message>
    <message>
        <source>No doubtful words below %1 %</source>
        <translation>Geen twijfelachtige woorden onder %1 %</translation>
    </message>
    <message>
        <source>Recognised word</source>
        <translation>Herkend woord</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Begintijd</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duur</translation>
    </message>
    <message>
        <source>Transcription</source>
        <translation>Transcriptie</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Afstand</translation>
    </message>
    <message>
        <source>Recognition-2</source>
        <translation>Herkenning-2</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Spreker</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>AV-Data</source>
        <translation>AV-gegevens</translation>
    </message>
    <message>
        <source>Speakers</source>
        <translation>Sprekers</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Uitlijnen</translation>
    </message>
    <message>
        <source>Word Transcription</source>
        <translation>Word-transcriptie</translation>
    </message>
    <message>
        <source>xml-file (*.xml)</source>
        <translation>XML-bestand (*.xml)</translation>
    </message>
    <message>
        <source>srt-file (*.srt)</source>
        <translation>SRT-bestand (*.srt)</translation>
    </message>
    <message>
        <source>txt-file (*.txt)</source>
        <translation>Tekstbestand (*.txt)</translation>
    </message>
    <message>
        <source>Videofile</source>
        <translation>Videobestand</translation>
    </message>
    <message>
        <source>Audiofile</source>
        <translation>Audiobestand</translation>
    </message>
    <message>
        <source>%1 is already loaded: %2</source>
        <translation>%1 is al geladen: %2</translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation>Opname %1</translation>
    </message>
    <message>
        <source>%1 loaded: %2</source>
        <translation>%1 geladen: %2</translation>
    </message>
    <message>
        <source>The transcript names no AV-file: open one with Open Soundfile or Open Videofile</source>
        <translation>Het transcript noemt geen AV-bestand: open er een met Geluidsbestand openen of Videobestand openen</translation>
    </message>
    <message>
        <source>The AV-file %1 was not loaded: it is not in %2</source>
        <translation>Het AV-bestand %1 is niet geladen: het staat niet in %2</translation>
    </message>
    <message>
        <source>The AV-file %1 was loaded</source>
        <translation>Het AV-bestand %1 is geladen</translation>
    </message>
    <message>
        <source>Someone</source>
        <translation>Iemand</translation>
    </message>
    <message>
        <source>%1 has it open in Trelisso on %2 since %3; this computer cannot tell whether it still is.</source>
        <translation>%1 heeft het sinds %3 open in Trelisso op %2; deze computer kan niet zien of dat nog zo is.</translation>
    </message>
    <message>
        <source>%1 has it open in another Trelisso window (process %2) since %3.</source>
        <translation>%1 heeft het sinds %3 open in een ander Trelisso-venster (proces %2).</translation>
    </message>
    <message>
        <source>%1 is open elsewhere. %2 Two windows on one transcript save over each other&apos;s corrections.</source>
        <translation>%1 is elders geopend. %2 Twee vensters met één transcript schrijven over elkaars correcties heen.</translation>
    </message>
    <message>
        <source>Open read-only</source>
        <translation>Alleen-lezen openen</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Toch openen</translation>
    </message>
    <message>
        <source>%1 was opened read-only because it is open elsewhere: saving here would write over the corrections made there. Save yours under another name?</source>
        <translation>%1 is alleen-lezen geopend omdat het elders open is: hier opslaan zou de correcties van daar overschrijven. Die van u onder een andere naam opslaan?</translation>
    </message>
    <message>
        <source>%1 is open elsewhere; choose another name to save your corrections.</source>
        <translation>%1 is elders geopend; kies een andere naam om uw correcties op te slaan.</translation>
    </message>
    <message>
        <source>%1 was changed on disk by another program since it was read here. Write your version over it, save yours under another name, or cancel?</source>
        <translation>%1 is op schijf door een ander programma gewijzigd sinds het hier is gelezen. Uw versie eroverheen schrijven, die van u onder een andere naam opslaan, of annuleren?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Overschrijven</translation>
    </message>
    <message>
        <source>%1 (unsaved corrections %2).xml</source>
        <translation>%1 (niet-opgeslagen correcties %2).xml</translation>
    </message>
    <message>
        <source>%1 was removed or moved on disk by another program. Your corrections are only in this window: save them to keep them.</source>
        <translation>%1 is op schijf door een ander programma verwijderd of verplaatst. Uw correcties staan alleen in dit venster: sla ze op om ze te bewaren.</translation>
    </message>
    <message>
        <source>%1 was changed on disk by another program. Read it again?</source>
        <translation>%1 is op schijf door een ander programma gewijzigd. Opnieuw inlezen?</translation>
    </message>
    <message>
        <source>Read again</source>
        <translation>Opnieuw inlezen</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>Mijn versie houden</translation>
    </message>
    <message>
        <source>Restore the unsaved corrections from %1?</source>
        <translation>De niet-opgeslagen correcties van %1 terughalen?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Terughalen</translation>
    </message>
    <message>
        <source>%1 already exists and may hold your corrections. Replace it with a new import?</source>
        <translation>%1 bestaat al en kan uw correcties bevatten. Vervangen door een nieuwe import?</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Vervangen</translation>
    </message>
    <message>
        <source>Open the existing transcript</source>
        <translation>Het bestaande transcript openen</translation>
    </message>
    <message>
        <source>%1 (in the transcription)</source>
        <translation>%1 (in de transcriptie)</translation>
    </message>
    <message>
        <source>Play from a word (in the transcription)</source>
        <translation>Afspelen vanaf een woord (in de transcriptie)</translation>
    </message>
    <message>
        <source>Ctrl+click</source>
        <translation>Ctrl+klik</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Sneltoetsen</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Opdracht</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Toetsen</translation>
    </message>
    <message>
        <source>Keys of a foot pedal (or your own keys)</source>
        <translation>Toetsen van een voetpedaal (of uw eigen toetsen)</translation>
    </message>
    <message>
        <source>Click a field and press the pedal (or key) for that command; it works besides the usual keys</source>
        <translation>Klik op een veld en druk op het pedaal (of de toets) voor die opdracht; het werkt naast de gewone toetsen</translation>
    </message>
    <message>
        <source>Press the key to assign</source>
        <translation>Druk op de toets die u wilt toewijzen</translation>
    </message>
    <message>
        <source>typing in the transcription</source>
        <translation>typen in de transcriptie</translation>
    </message>
    <message>
        <source>%1 is already used for %2.</source>
        <translation>%1 wordt al gebruikt voor %2.</translation>
    </message>
    <message>
        <source>Recognizer result (%1)</source>
        <translation>Resultaat van een herkenner (%1)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importeren</translation>
    </message>
    <message>
        <source>Cannot play %1 yet: a recording belongs to a transcript. Open or import the transcript first.</source>
        <translation>%1 kan nog niet worden afgespeeld: een opname hoort bij een transcript. Open of importeer eerst het transcript.</translation>
    </message>
    <message>
        <source>Cannot open %1: expected a transcript (.xml), a recognizer result (%2) or a recording.</source>
        <translation>%1 kan niet worden geopend: verwacht werd een transcript (.xml), een resultaat van een herkenner (%2) of een opname.</translation>
    </message>
    <message>
        <source>File not found: %1 (removed from the recent files)</source>
        <translation>Bestand niet gevonden: %1 (uit de recente bestanden gehaald)</translation>
    </message>
    <message>
        <source>Undo (older changes dropped: the history keeps at most %1 MB)</source>
        <translation>Ongedaan maken (oudere wijzigingen vervallen: de geschiedenis bewaart hoogstens %1 MB)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Opnieuw</translation>
    </message>
    <message>
        <source>Read: %1</source>
        <translation>Gelezen: %1</translation>
    </message>
    <message>
        <source>Imported: %1</source>
        <translation>Geïmporteerd: %1</translation>
    </message>
    <message>
        <source>Imported: %1 (read as %2)</source>
        <translation>Geïmporteerd: %1 (gelezen als %2)</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Opgeslagen: %1</translation>
    </message>
    <message>
        <source>Trelisso V%1</source>
        <translation>Trelisso V%1</translation>
    </message>
    <message>
        <source>%1 was changed on disk by another program. Read it again? Your unsaved corrections are first kept in a copy beside it.</source>
        <translation>%1 is op schijf door een ander programma gewijzigd. Opnieuw inlezen? Uw niet-opgeslagen correcties worden eerst bewaard in een kopie ernaast.</translation>
    </message>
    <message>
        <source>Read again: %1</source>
        <translation>Opnieuw ingelezen: %1</translation>
    </message>
    <message>
        <source>Read again: %1; your unsaved corrections are in %2</source>
        <translation>Opnieuw ingelezen: %1; uw niet-opgeslagen correcties staan in %2</translation>
    </message>
    <message numerus="yes">
        <source>Replace &quot;%1&quot; by &quot;%2&quot; in %n turn(s)</source>
        <translation>
            <numerusform>‘%1’ door ‘%2’ vervangen in %n beurt</numerusform>
            <numerusform>‘%1’ door ‘%2’ vervangen in %n beurten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replacement(s) of &quot;%1&quot; by &quot;%2&quot;</source>
        <translation>
            <numerusform>%n vervanging van ‘%1’ door ‘%2’</numerusform>
            <numerusform>%n vervangingen van ‘%1’ door ‘%2’</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1 ongedaan maken</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 opnieuw doen</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Handleiding</translation>
    </message>
</context>
<context>
    <name>CredentialStore</name>
    <message>
        <source>the credential store did not answer</source>
        <translation>de wachtwoordkluis gaf geen antwoord</translation>
    </message>
    <message>
        <source>no credential store</source>
        <translation>geen wachtwoordkluis</translation>
    </message>
</context>
<context>
    <name>ExportFormats</name>
    <message>
        <source>srt-file (*.srt)</source>
        <translation>SRT-bestand (*.srt)</translation>
    </message>
    <message>
        <source>Subtitles saved as: </source>
        <translation>Ondertitels opgeslagen als: </translation>
    </message>
    <message>
        <source>vtt-file (*.vtt)</source>
        <translation>VTT-bestand (*.vtt)</translation>
    </message>
    <message>
        <source>WebVTT saved as: </source>
        <translation>WebVTT opgeslagen als: </translation>
    </message>
    <message>
        <source>txt-file (*.txt)</source>
        <translation>Tekstbestand (*.txt)</translation>
    </message>
    <message>
        <source>FAexport file saved as: </source>
        <translation>FA-exportbestand opgeslagen als: </translation>
    </message>
    <message>
        <source>docx-file (*.docx)</source>
        <translation>DOCX-bestand (*.docx)</translation>
    </message>
    <message>
        <source>DOCX saved as: </source>
        <translation>DOCX opgeslagen als: </translation>
    </message>
    <message>
        <source>json-file (*.json)</source>
        <translation>JSON-bestand (*.json)</translation>
    </message>
    <message>
        <source>JSON saved as: </source>
        <translation>JSON opgeslagen als: </translation>
    </message>
    <message>
        <source>eaf-file (*.eaf)</source>
        <translation>EAF-bestand (*.eaf)</translation>
    </message>
    <message>
        <source>ELAN file saved as: </source>
        <translation>ELAN-bestand opgeslagen als: </translation>
    </message>
    <message>
        <source>TextGrid-file (*.TextGrid)</source>
        <translation>TextGrid-bestand (*.TextGrid)</translation>
    </message>
    <message>
        <source>TextGrid saved as: </source>
        <translation>TextGrid opgeslagen als: </translation>
    </message>
    <message>
        <source>tsv-file (*.tsv)</source>
        <translation>TSV-bestand (*.tsv)</translation>
    </message>
    <message>
        <source>Tab-delimited text saved as: </source>
        <translation>Tabgescheiden tekst opgeslagen als: </translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>Filename</source>
        <translation>Bestandsnaam</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Verwerkt</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Vertalen</translation>
    </message>
    <message>
        <source>Open in Trelisso</source>
        <translation>Openen in Trelisso</translation>
    </message>
    <message>
        <source>Opens the recognizer&apos;s JSON result of the selected finished recording in Trelisso (or double-click its Processed cell)</source>
        <translation>Opent het JSON-resultaat van de herkenner voor de gekozen, verwerkte opname in Trelisso (of dubbelklik op de cel Verwerkt)</translation>
    </message>
    <message>
        <source>No files to process: add recordings with Open</source>
        <translation>Geen bestanden om te verwerken: voeg opnamen toe met Openen</translation>
    </message>
    <message>
        <source>No file is ticked: tick the files to process on the Files tab</source>
        <translation>Geen bestand aangevinkt: vink op het tabblad Bestanden de bestanden aan die verwerkt moeten worden</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in every turn</source>
        <translation>Zoeken in alle beurten</translation>
    </message>
    <message>
        <source>Previous place (Shift+F3, Shift+Enter)</source>
        <translation>Vorige plek (Shift+F3, Shift+Enter)</translation>
    </message>
    <message>
        <source>Next place (F3, Enter)</source>
        <translation>Volgende plek (F3, Enter)</translation>
    </message>
    <message>
        <source>Go to a time: 1:23</source>
        <translation>Ga naar een tijd: 1:23</translation>
    </message>
    <message>
        <source>A time as 83, 1:23 or 0:01:23.5; Enter shows its turn and plays from there</source>
        <translation>Een tijd als 83, 1:23 of 0:01:23.5; Enter toont de beurt ervan en speelt vanaf daar af</translation>
    </message>
    <message>
        <source>Go to a time: 00:00:00.000</source>
        <translation>Ga naar een tijd: 00:00:00.000</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Sluiten (Escape)</translation>
    </message>
</context>
<context>
    <name>Footer</name>
    <message>
        <source>%1 characters per turn</source>
        <translation>%1 tekens per beurt</translation>
    </message>
    <message>
        <source>Number of turns is: %1</source>
        <translation>Aantal beurten: %1</translation>
    </message>
    <message>
        <source>Replaced in turns: %1</source>
        <translation>Vervangen in beurten: %1</translation>
    </message>
</context>
<context>
    <name>ImportFormats</name>
    <message>
        <source>JSON-file (*.json)</source>
        <translation>JSON-bestand (*.json)</translation>
    </message>
    <message>
        <source>Import JSON</source>
        <translation>JSON importeren</translation>
    </message>
    <message>
        <source>SRT-file (*.srt)</source>
        <translation>SRT-bestand (*.srt)</translation>
    </message>
    <message>
        <source>Import SRT</source>
        <translation>SRT importeren</translation>
    </message>
    <message>
        <source>WebVTT-file (*.vtt)</source>
        <translation>WebVTT-bestand (*.vtt)</translation>
    </message>
    <message>
        <source>Import WebVTT</source>
        <translation>WebVTT importeren</translation>
    </message>
    <message>
        <source>TSV-file (*.tsv)</source>
        <translation>TSV-bestand (*.tsv)</translation>
    </message>
    <message>
        <source>Import TSV</source>
        <translation>TSV importeren</translation>
    </message>
    <message>
        <source>CTM-file (*.ctm *.spk)</source>
        <translation>CTM-bestand (*.ctm *.spk)</translation>
    </message>
    <message>
        <source>Import CTM</source>
        <translation>CTM importeren</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>System</source>
        <translation>Systeem</translation>
    </message>
    <message>
        <source>applied at the next start</source>
        <translation>wordt bij de volgende start toegepast</translation>
    </message>
</context>
<context>
    <name>ListeningPanel</name>
    <message>
        <source>Where in the turn: click or drag to play from there</source>
        <translation>Waar in de beurt: klik of sleep om vanaf daar af te spelen</translation>
    </message>
    <message>
        <source>Where the recording is playing</source>
        <translation>Waar de opname speelt</translation>
    </message>
    <message>
        <source>Step back by the shift time of the Settings tab (F7)</source>
        <translation>Terugspringen met de verschuiftijd van het tabblad Instellingen (F7)</translation>
    </message>
    <message>
        <source>Replay this turn (F6)</source>
        <translation>Deze beurt opnieuw afspelen (F6)</translation>
    </message>
    <message>
        <source>Play / stop (F5, Ctrl+Q)</source>
        <translation>Afspelen / stoppen (F5, Ctrl+Q)</translation>
    </message>
    <message>
        <source>Step forward by the shift time of the Settings tab (F8)</source>
        <translation>Vooruitspringen met de verschuiftijd van het tabblad Instellingen (F8)</translation>
    </message>
    <message>
        <source>Playback speed; voices keep their pitch</source>
        <translation>Afspeelsnelheid; stemmen houden hun toonhoogte</translation>
    </message>
    <message>
        <source>Reading the sound for its picture: %1%</source>
        <translation>Het geluid wordt gelezen voor het beeld ervan: %1%</translation>
    </message>
    <message>
        <source>Reading the sound for its picture …</source>
        <translation>Het geluid wordt gelezen voor het beeld ervan …</translation>
    </message>
    <message>
        <source>No picture of the sound: %1</source>
        <translation>Geen beeld van het geluid: %1</translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>GStreamer has no playbin</source>
        <translation>GStreamer heeft geen playbin</translation>
    </message>
    <message>
        <source>The media framework cannot open %1</source>
        <translation>Het mediaframework kan %1 niet openen</translation>
    </message>
    <message>
        <source>The media framework cannot play %1</source>
        <translation>Het mediaframework kan %1 niet afspelen</translation>
    </message>
    <message>
        <source>The media framework cannot decode it</source>
        <translation>Het mediaframework kan het niet decoderen</translation>
    </message>
</context>
<context>
    <name>MemoTab</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Speakers</source>
        <translation>Sprekers</translation>
    </message>
    <message>
        <source>Recognition</source>
        <translation>Herkenning</translation>
    </message>
</context>
<context>
    <name>RecognizerOptions</name>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>FP16/32</source>
        <translation>FP16/32</translation>
    </message>
    <message>
        <source>Use CUDA</source>
        <translation>CUDA gebruiken</translation>
    </message>
    <message>
        <source>Translate into English</source>
        <translation>Naar het Engels vertalen</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Vertalen</translation>
    </message>
    <message>
        <source>Use Diarization</source>
        <translation>Sprekerherkenning gebruiken</translation>
    </message>
    <message>
        <source>Diarization</source>
        <translation>Sprekerherkenning</translation>
    </message>
    <message>
        <source>any</source>
        <translation>elk</translation>
    </message>
    <message>
        <source>At least this many speakers (WhisperX diarization)</source>
        <translation>Minstens zoveel sprekers (sprekerherkenning van WhisperX)</translation>
    </message>
    <message>
        <source>At most this many speakers (WhisperX diarization)</source>
        <translation>Hoogstens zoveel sprekers (sprekerherkenning van WhisperX)</translation>
    </message>
    <message>
        <source>Speakers</source>
        <translation>Sprekers</translation>
    </message>
    <message>
        <source>default</source>
        <translation>standaard</translation>
    </message>
    <message>
        <source>WhisperX&apos;s batch size</source>
        <translation>Batchgrootte van WhisperX</translation>
    </message>
    <message>
        <source>Batch size</source>
        <translation>Batchgrootte</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Uitvoerformaat</translation>
    </message>
    <message>
        <source>the recognizer&apos;s own (~/.cache)</source>
        <translation>die van de herkenner (~/.cache)</translation>
    </message>
    <message>
        <source>Where the recognizer keeps its models (--model_dir): a shared folder keeps the tasks of a job array from each downloading them into a home quota</source>
        <translation>Waar de herkenner zijn modellen bewaart (--model_dir): met een gedeelde map downloaden de taken van een job array ze niet elk in een thuisquotum</translation>
    </message>
    <message>
        <source>Model folder</source>
        <translation>Modelmap</translation>
    </message>
    <message>
        <source>Windows (cmd)</source>
        <translation>Windows (cmd)</translation>
    </message>
    <message>
        <source>Linux/macOS (sh)</source>
        <translation>Linux/macOS (sh)</translation>
    </message>
    <message>
        <source>Slurm job array</source>
        <translation>Slurm-job-array</translation>
    </message>
    <message>
        <source>Script type</source>
        <translation>Soort script</translation>
    </message>
    <message>
        <source>the cluster&apos;s default</source>
        <translation>de standaard van het cluster</translation>
    </message>
    <message>
        <source>minutes or [D-]HH:MM:SS</source>
        <translation>minuten of [D-]UU:MM:SS</translation>
    </message>
    <message>
        <source>your default</source>
        <translation>uw standaard</translation>
    </message>
    <message>
        <source>CPUs per task</source>
        <translation>CPU&apos;s per taak</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>geen grens</translation>
    </message>
    <message>
        <source>At most this many tasks at once</source>
        <translation>Hoogstens zoveel taken tegelijk</translation>
    </message>
    <message>
        <source>the default</source>
        <translation>de standaard</translation>
    </message>
    <message>
        <source>node features, e.g. a100|h100</source>
        <translation>eigenschappen van de node, bijv. a100|h100</translation>
    </message>
    <message>
        <source>any, or e.g. a100 (with CUDA)</source>
        <translation>elk, of bijv. a100 (met CUDA)</translation>
    </message>
    <message>
        <source>e.g. END,FAIL</source>
        <translation>bijv. END,FAIL</translation>
    </message>
    <message>
        <source>your address</source>
        <translation>uw adres</translation>
    </message>
    <message>
        <source>module load cuda
. ~/venvs/whisperx/bin/activate</source>
        <translation>module load cuda
. ~/venvs/whisperx/bin/activate</translation>
    </message>
    <message>
        <source>Shell lines each task runs before the recognizer: loading modules, activating a conda or venv environment (needed where jobs start without your login&apos;s environment)</source>
        <translation>Shellregels die elke taak vóór de herkenner uitvoert: modules laden, een conda- of venv-omgeving activeren (nodig waar jobs zonder de omgeving van uw login starten)</translation>
    </message>
    <message>
        <source>Partition</source>
        <translation>Partitie</translation>
    </message>
    <message>
        <source>Time per task</source>
        <translation>Tijd per taak</translation>
    </message>
    <message>
        <source>Memory per task</source>
        <translation>Geheugen per taak</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Tasks at once</source>
        <translation>Taken tegelijk</translation>
    </message>
    <message>
        <source>QOS</source>
        <translation>QOS</translation>
    </message>
    <message>
        <source>Constraint</source>
        <translation>Voorwaarde</translation>
    </message>
    <message>
        <source>GPU type</source>
        <translation>Soort GPU</translation>
    </message>
    <message>
        <source>Mail type</source>
        <translation>Soort mail</translation>
    </message>
    <message>
        <source>Mail user</source>
        <translation>Mailadres</translation>
    </message>
    <message>
        <source>Environment set-up</source>
        <translation>Omgeving instellen</translation>
    </message>
    <message>
        <source>Write to Batch/Bash file</source>
        <translation>Naar batch-/bash-bestand schrijven</translation>
    </message>
    <message>
        <source>from</source>
        <translation>van</translation>
    </message>
    <message>
        <source>to</source>
        <translation>tot</translation>
    </message>
</context>
<context>
    <name>RecordingChoice</name>
    <message>
        <source>Import</source>
        <translation>Importeren</translation>
    </message>
    <message>
        <source>%1 holds the words of %2 recordings. Which one do you import?</source>
        <translation>%1 bevat de woorden van %2 opnamen. Welke wilt u importeren?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>RecordingPanel</name>
    <message>
        <source>Error: Problems with file reading. %1 (%2)</source>
        <translation>Fout: problemen bij het lezen van het bestand. %1 (%2)</translation>
    </message>
    <message>
        <source>No video- or sound-file loaded.</source>
        <translation>Geen video- of geluidsbestand geladen.</translation>
    </message>
    <message>
        <source>Number of samples read of %1: %2</source>
        <translation>Aantal gelezen samples van %1: %2</translation>
    </message>
    <message>
        <source>RIFF:</source>
        <translation>RIFF:</translation>
    </message>
    <message>
        <source>RIFF length:</source>
        <translation>RIFF-lengte:</translation>
    </message>
    <message>
        <source>WAVE:</source>
        <translation>WAVE:</translation>
    </message>
    <message>
        <source>FMT:</source>
        <translation>FMT:</translation>
    </message>
    <message>
        <source>InfoLength:</source>
        <translation>Infolengte:</translation>
    </message>
    <message>
        <source>WaveType:</source>
        <translation>Golfvorm:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanalen:</translation>
    </message>
    <message>
        <source>Sfrq:</source>
        <translation>Samplefrequentie:</translation>
    </message>
    <message>
        <source>Bytes/sec:</source>
        <translation>Bytes/s:</translation>
    </message>
    <message>
        <source>Bytes/sample:</source>
        <translation>Bytes/sample:</translation>
    </message>
    <message>
        <source>Bits/sample:</source>
        <translation>Bits/sample:</translation>
    </message>
    <message>
        <source>DataHeader:</source>
        <translation>Datakop:</translation>
    </message>
    <message>
        <source>DataLength:</source>
        <translation>Datalengte:</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 samples</source>
        <translation>%1 samples</translation>
    </message>
    <message>
        <source>%1 MSec</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Duration file:</source>
        <translation>Duur bestand:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Bestand:</translation>
    </message>
    <message>
        <source>Duration audio:</source>
        <translation>Duur audio:</translation>
    </message>
    <message>
        <source>%1ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Size video:</source>
        <translation>Grootte video:</translation>
    </message>
    <message>
        <source>%1*%2px</source>
        <translation>%1*%2 px</translation>
    </message>
    <message>
        <source>Duration video:</source>
        <translation>Duur video:</translation>
    </message>
    <message>
        <source>The AV-file %1 cannot be played: %2</source>
        <translation>Het AV-bestand %1 kan niet worden afgespeeld: %2</translation>
    </message>
</context>
<context>
    <name>RunLogView</name>
    <message>
        <source>Run log - %1</source>
        <translation>Logboek van de run - %1</translation>
    </message>
    <message>
        <source>The log %1 cannot be read: %2</source>
        <translation>Het logboek %1 kan niet worden gelezen: %2</translation>
    </message>
    <message>
        <source>No task has written a log yet.</source>
        <translation>Nog geen taak heeft een logboek geschreven.</translation>
    </message>
</context>
<context>
    <name>RunPanel</name>
    <message>
        <source>Show log</source>
        <translation>Logboek tonen</translation>
    </message>
    <message>
        <source>Cancel run</source>
        <translation>Run afbreken</translation>
    </message>
    <message>
        <source>bash-files (*.sh)</source>
        <translation>bash-bestanden (*.sh)</translation>
    </message>
    <message>
        <source>batch-file (*.bat)</source>
        <translation>batch-bestand (*.bat)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>bash-files (*.sh);;batch-file (*.bat);;All files (*)</source>
        <translation>bash-bestanden (*.sh);;batch-bestand (*.bat);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Results stored in: %1 (written when the job has ended)</source>
        <translation>Resultaten opgeslagen in: %1 (geschreven als de job klaar is)</translation>
    </message>
    <message>
        <source>Results stored in: no results file named in the script</source>
        <translation>Resultaten opgeslagen in: het script noemt geen resultatenbestand</translation>
    </message>
    <message>
        <source>A run is still going on; Execute again when it has ended</source>
        <translation>Er loopt nog een run; voer opnieuw uit als die klaar is</translation>
    </message>
    <message>
        <source>sbatch is not on PATH here: copy the saved script to the cluster and submit it there (mkdir -p logs &amp;&amp; sbatch SCRIPT)</source>
        <translation>sbatch staat hier niet in PATH: kopieer het opgeslagen script naar het cluster en dien het daar in (mkdir -p logs &amp;&amp; sbatch SCRIPT)</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>De map %1 kan niet worden gemaakt</translation>
    </message>
    <message>
        <source>Submitting to Slurm: &quot;%1&quot;</source>
        <translation>Indienen bij Slurm: ‘%1’</translation>
    </message>
    <message>
        <source>Submitted as Slurm job %1: &quot;%2&quot;</source>
        <translation>Ingediend als Slurm-job %1: ‘%2’</translation>
    </message>
    <message>
        <source>Cancelling Slurm job %1</source>
        <translation>Slurm-job %1 wordt afgebroken</translation>
    </message>
    <message>
        <source>No JSON result beside %1: the recognizer writes %2 with the output format Default, all or json</source>
        <translation>Geen JSON-resultaat naast %1: de herkenner schrijft %2 met het uitvoerformaat Default, all of json</translation>
    </message>
    <message>
        <source>Trelisso is neither beside Velomar nor on PATH: open %1 in it yourself</source>
        <translation>Trelisso staat niet naast Velomar en niet in PATH: open %1 er zelf in</translation>
    </message>
    <message>
        <source>Saved as (Slurm job array): %1</source>
        <translation>Opgeslagen als (Slurm-job-array): %1</translation>
    </message>
    <message>
        <source>Saved as (Linux/macOS): %1</source>
        <translation>Opgeslagen als (Linux/macOS): %1</translation>
    </message>
    <message>
        <source>Saved as (Windows): %1</source>
        <translation>Opgeslagen als (Windows): %1</translation>
    </message>
    <message>
        <source>Results stored in: %1</source>
        <translation>Resultaten opgeslagen in: %1</translation>
    </message>
    <message>
        <source>Executing file: %1</source>
        <translation>Bestand wordt uitgevoerd: %1</translation>
    </message>
    <message>
        <source>Error: Return Value = %1</source>
        <translation>Fout: teruggegeven waarde = %1</translation>
    </message>
    <message>
        <source>Cannot run the Linux/macOS script here, this system has no /bin/sh: %1</source>
        <translation>Het Linux/macOS-script kan hier niet draaien, dit systeem heeft geen /bin/sh: %1</translation>
    </message>
    <message>
        <source>Cannot run the Windows script here, this system has no cmd.exe: %1</source>
        <translation>Het Windows-script kan hier niet draaien, dit systeem heeft geen cmd.exe: %1</translation>
    </message>
    <message>
        <source>sbatch refused the job: %1</source>
        <translation>sbatch weigerde de job: %1</translation>
    </message>
    <message>
        <source>Trelisso could not be started: %1</source>
        <translation>Trelisso kon niet worden gestart: %1</translation>
    </message>
    <message>
        <source>Opened in Trelisso: %1 (the recognizer&apos;s speakers are used when Trelisso&apos;s Settings tick &quot;Use the recognizer&apos;s speakers&quot;)</source>
        <translation>Geopend in Trelisso: %1 (de sprekers van de herkenner worden gebruikt als in de instellingen van Trelisso ‘De sprekers van de herkenner gebruiken’ is aangevinkt)</translation>
    </message>
    <message>
        <source>Opened in Trelisso: %1</source>
        <translation>Geopend in Trelisso: %1</translation>
    </message>
</context>
<context>
    <name>SearchReplaceDialog</name>
    <message>
        <source>Search &amp; Replace</source>
        <translation>Zoeken en vervangen</translation>
    </message>
    <message>
        <source>Search ...</source>
        <translation>Zoeken …</translation>
    </message>
    <message>
        <source>Replace ...</source>
        <translation>Vervangen …</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Settings are read from: %1</source>
        <translation>Instellingen gelezen uit: %1</translation>
    </message>
    <message>
        <source>Settings not usable, default values are used until Save settings: %1</source>
        <translation>Instellingen onbruikbaar, de standaardwaarden gelden tot Instellingen opslaan: %1</translation>
    </message>
    <message>
        <source>Settings are set to default values</source>
        <translation>Instellingen staan op de standaardwaarden</translation>
    </message>
    <message>
        <source>Settings are set to default values (not written: %1)</source>
        <translation>Instellingen staan op de standaardwaarden (niet geschreven: %1)</translation>
    </message>
    <message>
        <source>Settings are stored in: %1</source>
        <translation>Instellingen opgeslagen in: %1</translation>
    </message>
    <message>
        <source>Settings are stored in: %1; the unreadable file is kept as %2</source>
        <translation>Instellingen opgeslagen in: %1; het onleesbare bestand is bewaard als %2</translation>
    </message>
    <message>
        <source>Settings are not stored: %1</source>
        <translation>Instellingen niet opgeslagen: %1</translation>
    </message>
    <message>
        <source>%1; the token could not be stored in the credential store (%2), it is kept for this run only</source>
        <translation>%1; het token kon niet in de wachtwoordkluis worden opgeslagen (%2), het blijft alleen voor deze sessie bewaard</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Select the start directory</source>
        <translation>De beginmap kiezen</translation>
    </message>
    <message>
        <source>Hugging Face token</source>
        <translation>Hugging Face-token</translation>
    </message>
    <message>
        <source>Shutdown this computer after Whisper</source>
        <translation>Deze computer na Whisper uitschakelen</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Instellingen opslaan</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschrijving</translation>
    </message>
    <message>
        <source>Increase/Decrease fontsize</source>
        <translation>Lettergrootte vergroten/verkleinen</translation>
    </message>
    <message>
        <source>Language of the program</source>
        <translation>Taal van het programma</translation>
    </message>
    <message>
        <source>Select the start-directory</source>
        <translation>De beginmap kiezen</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>Titel: %1</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Auteur: %1</translation>
    </message>
</context>
<context>
    <name>SlurmFollower</name>
    <message>
        <source>; %1 not written: %2</source>
        <translation>; %1 niet geschreven: %2</translation>
    </message>
</context>
<context>
    <name>SpeakerDialog</name>
    <message>
        <source>Speakers</source>
        <translation>Sprekers</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Spreker</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Man</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Vrouw</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Anders</translation>
    </message>
    <message>
        <source>First name and Family name</source>
        <translation>Voornaam en achternaam</translation>
    </message>
    <message>
        <source>Interview...</source>
        <translation>Interview…</translation>
    </message>
    <message>
        <source>is the Default Speaker</source>
        <translation>is de standaardspreker</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rol</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschrijving</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SpeakersPage</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Geslacht</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rol</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschrijving</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Instelling</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Spreker</translation>
    </message>
    <message>
        <source>Add Speaker</source>
        <translation>Spreker toevoegen</translation>
    </message>
    <message>
        <source>Delete Speaker</source>
        <translation>Spreker verwijderen</translation>
    </message>
    <message>
        <source>Merge into ...</source>
        <translation>Samenvoegen met …</translation>
    </message>
    <message>
        <source>Gives the chosen speaker&apos;s turns to another speaker and removes it</source>
        <translation>Geeft de beurten van de gekozen spreker aan een andere spreker en verwijdert hem</translation>
    </message>
    <message>
        <source>Save All Speakers</source>
        <translation>Alle sprekers opslaan</translation>
    </message>
    <message>
        <source>Set speakers to default</source>
        <translation>Sprekers op de standaard zetten</translation>
    </message>
    <message>
        <source>Speaker Index</source>
        <translation>Sprekernummer</translation>
    </message>
    <message>
        <source>Default Speaker</source>
        <translation>Standaardspreker</translation>
    </message>
    <message>
        <source>Speaker Index: %1</source>
        <translation>Sprekernummer: %1</translation>
    </message>
    <message>
        <source>Add a Speaker</source>
        <translation>Een spreker toevoegen</translation>
    </message>
    <message>
        <source>Default Speaker is: %1</source>
        <translation>Standaardspreker is: %1</translation>
    </message>
    <message>
        <source>Add speaker %1</source>
        <translation>Spreker %1 toevoegen</translation>
    </message>
    <message>
        <source>Modify a Speakers</source>
        <translation>Een spreker wijzigen</translation>
    </message>
    <message>
        <source>Speaker %1</source>
        <translation>Spreker %1</translation>
    </message>
    <message>
        <source>Delete speaker</source>
        <translation>Spreker verwijderen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Merge speakers</source>
        <translation>Sprekers samenvoegen</translation>
    </message>
    <message>
        <source>Give the turns of %1 to which speaker?</source>
        <translation>Aan welke spreker gaan de beurten van %1?</translation>
    </message>
    <message>
        <source>Merge speaker %1 into %2</source>
        <translation>Spreker %1 samenvoegen met %2</translation>
    </message>
    <message>
        <source>Speakers</source>
        <translation>Sprekers</translation>
    </message>
</context>
<context>
    <name>StartView</name>
    <message>
        <source>Open a transcript, import a recognizer result (JSON, SRT, CTM), or drop a file here</source>
        <translation>Open een transcript, importeer een resultaat van een herkenner (JSON, SRT, CTM) of zet hier een bestand neer</translation>
    </message>
    <message>
        <source>Open a transcript...</source>
        <translation>Een transcript openen…</translation>
    </message>
    <message>
        <source>Import a recognizer result...</source>
        <translation>Een resultaat van een herkenner importeren…</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Recente bestanden</translation>
    </message>
</context>
<context>
    <name>TurnEditor</name>
    <message>
        <source>The turn&apos;s speaker: click to choose another</source>
        <translation>De spreker van de beurt: klik om een andere te kiezen</translation>
    </message>
    <message>
        <source>Add a speaker</source>
        <translation>Een spreker toevoegen</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Woord</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Begintijd</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duur</translation>
    </message>
    <message>
        <source>Heard (probability)</source>
        <translation>Gehoord (waarschijnlijkheid)</translation>
    </message>
    <message>
        <source>Ten turns back (Alt+PgUp)</source>
        <translation>Tien beurten terug (Alt+PgUp)</translation>
    </message>
    <message>
        <source>Previous turn (Ctrl+PgUp)</source>
        <translation>Vorige beurt (Ctrl+PgUp)</translation>
    </message>
    <message>
        <source>The turn&apos;s number; right-click to glue it to the previous or next turn</source>
        <translation>Het nummer van de beurt; klik met rechts om haar samen te voegen met de vorige of volgende beurt</translation>
    </message>
    <message>
        <source>Next turn (Ctrl+PgDown)</source>
        <translation>Volgende beurt (Ctrl+PgDown)</translation>
    </message>
    <message>
        <source>Ten turns on (Alt+PgDown)</source>
        <translation>Tien beurten vooruit (Alt+PgDown)</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to my dictionary</source>
        <translation>‘%1’ aan mijn woordenlijst toevoegen</translation>
    </message>
    <message>
        <source>Typing in turn %1</source>
        <translation>Typen in beurt %1</translation>
    </message>
    <message>
        <source>Make a sentence</source>
        <translation>Zin maken</translation>
    </message>
    <message>
        <source>Insert speaker mark</source>
        <translation>Sprekermarkering invoegen</translation>
    </message>
    <message>
        <source>Speaker of turn %1</source>
        <translation>Spreker van beurt %1</translation>
    </message>
</context>
<context>
    <name>TurnShiftPanel</name>
    <message>
        <source>Turn Shift</source>
        <translation>Beurt verschuiven</translation>
    </message>
    <message>
        <source>Earlier; keys: Alt+Shift+Left the start, Ctrl+Alt+Left the end</source>
        <translation>Eerder; toetsen: Alt+Shift+Links het begin, Ctrl+Alt+Links het einde</translation>
    </message>
    <message>
        <source>Later; keys: Alt+Shift+Right the start, Ctrl+Alt+Right the end</source>
        <translation>Later; toetsen: Alt+Shift+Rechts het begin, Ctrl+Alt+Rechts het einde</translation>
    </message>
    <message>
        <source>shift in msec</source>
        <translation>verschuiving in ms</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Begintijd</translation>
    </message>
    <message>
        <source>Whole turn</source>
        <translation>Hele beurt</translation>
    </message>
    <message>
        <source>Endtime</source>
        <translation>Eindtijd</translation>
    </message>
    <message>
        <source>Turn shift %1%2 ms</source>
        <translation>Beurtverschuiving %1%2 ms</translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>The user guide is not installed: %1 was not found beside the program.</source>
        <translation>De handleiding is niet geïnstalleerd: %1 staat niet bij het programma.</translation>
    </message>
    <message>
        <source>No program could be started to show the user guide; open %1 in a browser.</source>
        <translation>Er kon geen programma worden gestart om de handleiding te tonen; open %1 in een browser.</translation>
    </message>
</context>
<context>
    <name>VelomarWindow</name>
    <message>
        <source>Velomar-file</source>
        <translation>Velomar-bestand</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Uitvoeren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>About Velomar</source>
        <translation>Over Velomar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <source>Batch-file</source>
        <translation>Batchbestand</translation>
    </message>
    <message>
        <source>No ticked file names a recording in a folder: nothing to process</source>
        <translation>Geen aangevinkt bestand noemt een opname in een map: niets te verwerken</translation>
    </message>
    <message>
        <source>AV-files (*.wav *.m4a *.mp3 *.mp4 *.mpg *.mpeg *.mts *.vob *.avi *.wma);;All files (*)</source>
        <translation>AV-bestanden (*.wav *.m4a *.mp3 *.mp4 *.mpg *.mpeg *.mts *.vob *.avi *.wma);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Composes the script that runs the Whisper or WhisperX recognizer over a list of recordings.</source>
        <translation>Stelt het script samen dat de herkenner Whisper of WhisperX over een lijst opnamen laat lopen.</translation>
    </message>
    <message>
        <source>A run is still going on (%1).
It goes on without Velomar, but Velomar will no longer show its progress. Close Velomar?</source>
        <translation>Er loopt nog een run (%1).
Die gaat door zonder Velomar, maar Velomar toont de voortgang niet meer. Velomar sluiten?</translation>
    </message>
    <message>
        <source>Velomar V%1</source>
        <translation>Velomar V%1</translation>
    </message>
    <message>
        <source>%1. Note: %2</source>
        <translation>%1. Let op: %2</translation>
    </message>
    <message numerus="yes">
        <source>Remove the %n file(s) from the list?</source>
        <translation>
            <numerusform>Het bestand uit de lijst halen?</numerusform>
            <numerusform>De %n bestanden uit de lijst halen?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>&amp;Handleiding</translation>
    </message>
</context>
<context>
    <name>WaveformStrip</name>
    <message>
        <source>Click: play from there. Drag: play that stretch. Drag a green line: move the turn&apos;s start or end. Wheel: zoom.</source>
        <translation>Klik: speel vanaf daar. Slepen: speel dat stuk. Sleep een groene lijn: verplaats het begin of einde van de beurt. Wieltje: zoomen.</translation>
    </message>
</context>
<context>
    <name>WordTranscriptTab</name>
    <message>
        <source>the Wordfile</source>
        <translation>het Word-bestand</translation>
    </message>
    <message>
        <source>Saved as: %1</source>
        <translation>Opgeslagen als: %1</translation>
    </message>
</context>
</TS>
