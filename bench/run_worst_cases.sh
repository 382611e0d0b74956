#!/usr/bin/env bash
# Opens and prints each worst-case button (written by worst_case_buttons) at 600 and 1200 dpi
# on one core, one process a run, and prints a table of the open and print seconds (on the
# clock, and in brackets of the processor, which a shared machine's other load does not
# inflate) and the peak memory of the whole process:
#
#   bench/run_worst_cases.sh BUILD_BIN_FOLDER CASES_FOLDER [CORE]
#
# A case that does not open or print shows its exit status in place of the figures.
set -uo pipefail
bin="$1"
cases="$2"
core="${3:-3}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

printf '%-20s %16s %16s %16s %10s %10s\n' case open_s print600_s print1200_s rss600_MB rss1200_MB
for button in "$cases"/*.btn; do
    name="$(basename "$button" .btn)"
    declare -A open=() print=() rss=()
    for quality in -3 -4; do
        if taskset -c "$core" /usr/bin/time -v -o "$out/time" "$bin/sheet_print_bench" "$button" "$out/sheet.pdf" \
            --quality "$quality" >"$out/stdout" 2>"$out/stderr"; then
            read -r open[$quality] print[$quality] < <(sed -n \
                's/^open \([0-9.]*\) s (processor \([0-9.]*\) s), print \([0-9.]*\) s (processor \([0-9.]*\) s)$/\1(\2) \3(\4)/p' \
                "$out/stdout")
        else
            open[$quality]="exit $?"
            print[$quality]="-"
        fi
        rss[$quality]=$(awk '/Maximum resident set size/ { printf "%.0f", $6 / 1024 }' "$out/time")
    done
    printf '%-20s %16s %16s %16s %10s %10s\n' "$name" "${open[-3]}" "${print[-3]}" "${print[-4]}" "${rss[-3]}" \
        "${rss[-4]}"
    unset open print rss
done
