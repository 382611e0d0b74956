#!/usr/bin/env bash
# Opens and prints each worst-case button (written by worst_case_buttons) at 600 and 1200 dpi
# on one core, one process a run, and prints a table of the open and print seconds (on the
# clock, and in brackets of the processor, which a shared machine's other load does not
# inflate), the peak memory of the whole process and the load average when the case started:
#
#   bench/run_worst_cases.sh BUILD_BIN_FOLDER CASES_FOLDER [CORE] [CASE_GLOB]
#
# CASE_GLOB picks cases by name (`'flat-*'`; every case unless given). Each process is stopped
# after WORST_CASE_TIMEOUT seconds (300 unless set): its figure reads "> 300", the open's
# seconds kept when the open had ended. A file the program refuses is a correct outcome: its
# row shows the exit status in place of the figures, and the line below it the first line of
# the message the program gave.
set -uo pipefail
bin="$1"
cases="$2"
core="${3:-3}"
glob="${4:-*}"
limit="${WORST_CASE_TIMEOUT:-300}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The first line of the program's own message on the error output: a reported error
# ("error N: ...") or a message box ("Title: text"), not Qt's warnings.
message() {
    grep -v -E '^(qt\.[a-z.]+:|QStandardPaths:|Q[A-Za-z]+::|This plugin|Fontconfig)' "$1" | grep -m1 -v '^[[:space:]]*$'
}

# One run at one quality: sets open_s, print_s and rss_mb, and note when it did not print.
run() {
    local button="$1" quality="$2" status opened printed
    taskset -c "$core" /usr/bin/time -v -o "$out/time" timeout -k 10 "$limit" "$bin/sheet_print_bench" "$button" \
        "$out/sheet.pdf" --quality "$quality" >"$out/stdout" 2>"$out/stderr"
    status=$?
    opened=$(sed -n 's/^opened \([0-9.]*\) s (processor \([0-9.]*\) s)$/\1(\2)/p' "$out/stdout")
    printed=$(sed -n 's/^open .*, print \([0-9.]*\) s (processor \([0-9.]*\) s)$/\1(\2)/p' "$out/stdout")
    rss_mb=$(awk '/Maximum resident set size/ { printf "%.0f", $6 / 1024 }' "$out/time")
    note=""
    if [ "$status" -eq 0 ]; then
        open_s="$opened" print_s="$printed"
    elif [ "$status" -eq 124 ]; then
        open_s="${opened:-> $limit}" print_s="$([ -n "$opened" ] && echo "> $limit" || echo -)"
    else
        open_s="exit $status" print_s="-"
        note="exit $status: $(message "$out/stderr")"
    fi
}

printf '%-28s %6s %16s %16s %16s %10s %10s\n' case load open_s print600_s print1200_s rss600_MB rss1200_MB
for button in "$cases"/$glob.btn; do
    name="$(basename "$button" .btn)"
    load="$(cut -d' ' -f1 /proc/loadavg)"
    run "$button" -3
    open600="$open_s" print600="$print_s" rss600="$rss_mb" note600="$note"
    run "$button" -4
    printf '%-28s %6s %16s %16s %16s %10s %10s\n' "$name" "$load" "$open600" "$print600" "$print_s" "$rss600" "$rss_mb"
    [ -n "$note600" ] && printf '    600 dpi: %s\n' "$note600"
    [ -n "$note" ] && [ "$note" != "$note600" ] && printf '    1200 dpi: %s\n' "$note"
done
exit 0
