# Sourced by the test scripts: no skip passes unseen. Every ctest run (its JUnit record, with
# each test's status and whole output) and every check run outside ctest (its log) leaves a
# record; scripts/skip-report reads them. With CI=true, where every test can run, a skip fails
# the run at once, by name; otherwise the outermost script lists the skips at its end.

# Keeps this script's records in the folder, unless a calling script keeps them already.
tarnlight_skips_begin() {
    [ -z "${TARNLIGHT_SKIP_RECORDS:-}" ] || return 0
    TARNLIGHT_SKIP_RECORDS=$(realpath -m "$1")
    export TARNLIGHT_SKIP_RECORDS
    rm -rf "$TARNLIGHT_SKIP_RECORDS"
    mkdir -p "$TARNLIGHT_SKIP_RECORDS"
    tarnlight_skips_owner=1
}

# Sets tarnlight_record_options: what makes ctest keep the record of a run in the build folder.
tarnlight_record_of() { echo "$TARNLIGHT_SKIP_RECORDS/${1//\//_}.xml"; }
tarnlight_ctest_options() {
    tarnlight_record_options=(--output-junit "$(tarnlight_record_of "$1")"
                              --test-output-size-passed 100000000 --test-output-size-failed 100000000)
}

# Under CI, fails when a record tells of a skip.
tarnlight_skips_check() {
    [ "${CI:-}" != true ] || python3 scripts/skip-report "$@"
}

# ctest in a build folder (then ctest's own options).
tarnlight_ctest() {
    local dir=$1
    shift
    tarnlight_ctest_options "$dir"
    ctest --test-dir "$dir" "${tarnlight_record_options[@]}" "$@"
    tarnlight_skips_check "$(tarnlight_record_of "$dir")"
}

# A check run outside ctest, by name: its output is shown and kept for its "SKIP" lines.
tarnlight_check() {
    local name=$1 log="$TARNLIGHT_SKIP_RECORDS/$1.log"
    shift
    "$@" 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] || return "$status"
    tarnlight_skips_check "$log"
}

# At the end of the outermost script: what was skipped.
tarnlight_skips_end() {
    [ -n "${tarnlight_skips_owner:-}" ] || return 0
    local records=("$TARNLIGHT_SKIP_RECORDS"/*)
    [ -e "${records[0]}" ] || return 0
    echo "== skipped"
    python3 scripts/skip-report "${records[@]}"
}
