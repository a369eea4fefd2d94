#!/usr/bin/env bash
# scripts/skip-report on records of each kind: a ctest test that ended with its skip code, a
# GoogleTest case skipped inside a passing test, a check's "SKIP" line, and a clean run. Under
# CI=true a skip must fail and be named; otherwise it is listed and the run passes.
set -u
report=$(dirname "$(realpath "$0")")/../../scripts/skip-report
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat >"$work/build.xml" <<'XML'
<testsuite>
  <testcase name="real_server_ssh" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>SKIP: unshare is not permitted here
</system-out></testcase>
  <testcase name="tst_files" status="run"><system-out>[ RUN      ] Disk.Full
/src/tst_files.cpp:131: Skipped
a private tmpfs needs root

[  SKIPPED ] Disk.Full (0 ms)
[ RUN      ] Disk.Other
[       OK ] Disk.Other (1 ms)
[  SKIPPED ] 1 test, listed below:
[  SKIPPED ] Disk.Full
</system-out></testcase>
  <testcase name="tst_clean" status="run"><system-out>[  PASSED  ] 3 tests.
</system-out></testcase>
</testsuite>
XML
printf 'starting\nSKIP: tarnlight.exe is not built\n' >"$work/dialog_smoke.log"
cat >"$work/clean.xml" <<'XML'
<testsuite><testcase name="tst_clean" status="run"><system-out>SKIPPING nothing: SKIP is no line start here
</system-out></testcase></testsuite>
XML
printf 'the check ran\n' >"$work/clean_check.log"

# name | records | CI | exit status | skips named in the output
while IFS='|' read -r name records ci status named; do
    out=$(cd "$work" && CI=$ci "$report" $records 2>&1)
    got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit $got, not $status: $out"
    for skip in $named; do
        grep -qF -- "$skip" <<<"$out" || fail "$name: $skip not named: $out"
    done
    [ -n "$named" ] || grep -q "nothing was skipped" <<<"$out" || fail "$name: $out"
done <<'CASES'
ctest_skip_fails_ci|build.xml|true|1|real_server_ssh
gtest_skip_fails_ci|build.xml|true|1|Disk.Full
check_skip_fails_ci|dialog_smoke.log|true|1|dialog_smoke
listed_outside_ci|build.xml dialog_smoke.log|false|0|real_server_ssh Disk.Full dialog_smoke
clean_run_passes_ci|clean.xml clean_check.log|true|0|
CASES
[ "$failures" -eq 0 ] && echo "PASS: skip-report" || exit 1
