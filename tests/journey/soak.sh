#!/usr/bin/env bash
# Long play, headless: survival on autopilot, played on from battle to battle (--play-on takes
# the revival and presses the popup's reload as a player would), and a stretch of random
# input over the game; with SOAK_LEVEL_SECONDS also an adventure level played on the same
# way (SOAK_LEVEL, default 45: lost and won by turns), with SOAK_SANDBOX_SECONDS the sandbox
# left running. Each run is sampled for its resident memory five times a second of wall
# time. Prints, per run, the memory after a warm-up (the first third of the run), at the
# end and at its peak, the growth in between per hour of game time, and what was played
# (battles, revivals, kills).
#   tests/journey/soak.sh PROGRAM            (make soak runs it on the release build)
# SOAK_SURVIVAL_SECONDS (default 3600), SOAK_MONKEY_SECONDS (default 1800),
# SOAK_LEVEL_SECONDS and SOAK_SANDBOX_SECONDS (default 0) are the game seconds each run plays
# (0: not run); SOAK_KEEP=1 keeps the samples in the folders it names.
set -u
program=${1:?usage: soak.sh PROGRAM}
survival=${SOAK_SURVIVAL_SECONDS:-3600}
monkey=${SOAK_MONKEY_SECONDS:-1800}
level=${SOAK_LEVEL_SECONDS:-0}
sandbox=${SOAK_SANDBOX_SECONDS:-0}
status=0

# run NAME GAME_SECONDS ARGS...: plays, samples and prints the figures of one run.
run() {
    local name=$1 seconds=$2
    shift 2
    [ "$seconds" = 0 ] && return
    local dir
    dir=$(mktemp -d /tmp/ragbrawl-soak-XXXXXX)
    "$program" --headless --data-dir "$dir" "$@" >"$dir/out.txt" 2>"$dir/err.txt" &
    local pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        local rss
        rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        [ -n "$rss" ] && echo "$(date +%s.%N) $rss" >>"$dir/rss.txt"
        sleep 0.2
    done
    wait "$pid"
    local code=$?
    if [ "$code" -ne 0 ]; then
        echo "soak $name: the program exited with $code (output in $dir)"
        status=1
        return
    fi
    awk -v name="$name" -v seconds="$seconds" '
        { t[NR] = $1; kb[NR] = $2 }
        END {
            if (NR < 10) { printf "soak %s: too short to measure (%d samples)\n", name, NR; exit }
            total = t[NR] - t[1]
            # The warm-up takes the first third of the run; each figure is the mean of a tenth.
            w0 = int(NR * 0.3) + 1; w1 = int(NR * 0.4)
            e0 = int(NR * 0.9) + 1; e1 = NR
            for (i = w0; i <= w1; i++) { wk += kb[i]; wt += t[i] }
            for (i = e0; i <= e1; i++) { ek += kb[i]; et += t[i] }
            wk /= (w1 - w0 + 1); wt /= (w1 - w0 + 1); ek /= (e1 - e0 + 1); et /= (e1 - e0 + 1)
            hours = seconds * (et - wt) / total / 3600
            printf "soak %s: %d s of game time in %.0f s; resident memory %.1f MB after warm-up, %.1f MB at the end, peak %.1f MB; growth %.2f MB per hour of play\n",
                name, seconds, total, wk / 1024, ek / 1024, peak(kb, NR) / 1024, (ek - wk) / 1024 / hours
        }
        function peak(a, n,   i, m) { m = 0; for (i = 1; i <= n; i++) if (a[i] > m) m = a[i]; return m }
    ' "$dir/rss.txt"
    # What was played: the mode's block and the long-play player's of the report, or the
    # random input's summary.
    grep -h '^{' "$dir/out.txt" |
        grep -o -e '"adventure":{[^}]*}' -e '"survival":{[^}]*}' -e '"playOn":{[^}]*}' \
            -e '"monkey":{.*' |
        sed "s/^/soak $name: /" | cut -c1-400
    if [ "${SOAK_KEEP:-0}" = 1 ]; then echo "soak $name: samples in $dir/rss.txt"; else rm -rf "$dir"; fi
}

run survival "$survival" --survival --play-on --seconds "$survival" --report
run monkey "$monkey" --monkey "$monkey" --seed 1
run level "$level" --level "${SOAK_LEVEL:-45}" --play-on --seconds "$level" --report
run sandbox "$sandbox" --sandbox --seconds "$sandbox" --report
exit $status
