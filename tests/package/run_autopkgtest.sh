#!/usr/bin/env bash
# The package's own tests (debian/tests/) as Debian runs them: autopkgtest on the source package
# and the binary packages of one build, on this machine (its null virtualisation server). It
# installs the packages with apt, runs each test and prints its summary. Packages that were not
# installed before are purged afterwards, so that the machine is left as it was.
# autopkgtest asks apt to read its package lists again after the tests; should that alone fail
# (status 16, the test bed's failure, such as a mirror that does not answer), it is run again
# once after a pause.
# Usage: run_autopkgtest.sh <directory holding the .changes>
set -uo pipefail
dir=$1
changes=("$dir"/cavernwright_*.changes)
[ ${#changes[@]} -eq 1 ] && [ -f "${changes[0]}" ] || { echo "FAIL: not one .changes in $dir: $(ls "$dir")"; exit 1; }
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "FAIL: autopkgtest installs the packages with apt: run as root, or with sudo"; exit 1; }
    sudo="sudo -n"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/cw-autopkgtest.XXXXXX")

installed_before=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' cavernwright cavernwright-data 2>/dev/null |
    grep -c '^ii ')
purge()
{
    [ "$installed_before" -eq 0 ] || return 0
    $sudo env DEBIAN_FRONTEND=noninteractive dpkg --purge cavernwright cavernwright-data >/dev/null 2>&1
    dpkg-query -W -f='${db:Status-Abbrev}\n' cavernwright cavernwright-data 2>/dev/null | grep -q '^ii' &&
        echo "FAIL: the packages are still installed after the test"
}
trap 'purge; rm -rf "$work"' EXIT

for try in 1 2; do
    rm -rf "$work/out"
    $sudo autopkgtest --output-dir "$work/out" --summary-file "$work/summary" \
        "${changes[0]}" -- null >"$work/log.txt" 2>&1
    status=$?
    [ $status -eq 16 ] && [ $try -eq 1 ] || break
    echo "autopkgtest: the test bed failed (status 16); again in 30 s. Its log's end:"
    tail -n 20 "$work/log.txt"
    sleep 30
done
grep -E '^autopkgtest \[|^(smoke|play) ' "$work/log.txt"
for test in smoke play; do
    echo "--- $test: its output"
    cat "$work/out/$test-stdout" "$work/out/$test-stderr" 2>/dev/null
done
echo "--- autopkgtest's summary (status $status)"
cat "$work/summary"
[ $status -eq 0 ] || { echo "FAIL: autopkgtest ended with status $status; its log:"; cat "$work/log.txt"; exit 1; }
# Each test named in debian/tests/control ran and passed.
for test in smoke play; do
    grep -qE "^$test +PASS" "$work/summary" || { echo "FAIL: $test did not pass"; exit 1; }
done
echo "autopkgtest: every test of the package passed"
