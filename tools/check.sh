# Sourced by the tests of the installed program: check DESCRIPTION COMMAND... counts a check
# that passes and ends the script at the first that fails; finish prints the closing line.
# The caller sets suite (its name in the closing line).
passed=0
check() {
  what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    return
  fi
  echo "$suite: FAILED: $what" >&2
  echo "$suite: $passed passed, 1 failed"
  exit 1
}
finish() { echo "$suite: $passed passed, 0 failed"; }
