#!/usr/bin/env bash
# run_fuzz.sh FUZZER SEEDS WORK SECONDS: runs one fuzz target for SECONDS from
# the seeds (new inputs go to WORK/corpus, never into the checked-in seeds)
# and prints its executions per second. On a crash, a hang (one input over
# 10 s) or a model mismatch it fails and names the file that holds the input.
set -u
fuzzer=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work/corpus" "$work/artifacts"
log="$work/log.txt"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" >"$log" 2>&1
code=$?
runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
rate=$(awk '/stat::average_exec_per_sec/ { print $2 }' "$log")
echo "$(basename "$fuzzer"): ${runs:-?} inputs in ${seconds} s, ${rate:-?} per second"
if [ "$code" -ne 0 ]; then
    tail -n 40 "$log"
    for input in $(grep -o "Test unit written to [^ ]*" "$log" | awk '{ print $5 }'); do
        echo "FAIL: the input that showed it: $input"
    done
    echo "FAIL: exit code $code (log: $log)"
    exit 1
fi
echo "PASS"
