# Reads a TextGrid with Praat and prints what Praat holds: the grid's times, then per tier
# its name and number of intervals and every interval with text (start, end, text with
# its line breaks and tabs as \n and \t). An interval that does not start where the one
# before it ends, or ends where it starts, is printed as "bad interval".
form Read a TextGrid
    sentence Path
endform
Read from file: path$
start = Get start time
end = Get end time
writeInfoLine: "grid", tab$, fixed$(start, 3), tab$, fixed$(end, 3)
tiers = Get number of tiers
for tier to tiers
    name$ = Get tier name: tier
    intervals = Get number of intervals: tier
    appendInfoLine: "tier", tab$, name$, tab$, intervals
    previous = start
    for i to intervals
        begin = Get start time of interval: tier, i
        finish = Get end time of interval: tier, i
        if begin <> previous or finish <= begin
            appendInfoLine: "bad interval ", i, " of tier ", tier
        endif
        previous = finish
        text$ = Get label of interval: tier, i
        if text$ <> ""
            text$ = replace$(text$, newline$, "\n", 0)
            text$ = replace$(text$, tab$, "\t", 0)
            appendInfoLine: fixed$(begin, 3), tab$, fixed$(finish, 3), tab$, text$
        endif
    endfor
    if previous <> end
        appendInfoLine: "tier ", tier, " ends at ", previous
    endif
endfor
