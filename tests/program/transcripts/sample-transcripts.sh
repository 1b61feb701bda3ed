#!/bin/sh
# Deploys the bundled sample to every shipped target through the real program of a build, with
# the stand-in vendor homes of that build, and writes one transcript per run: the exit code,
# standard output and error, the log, the working directory's files with every descriptor and
# script in full, the archives' entries and what the stand-in tools were asked. Paths of the
# run and numbers that the JDK chooses are replaced by names, so that two builds of the same
# behaviour give the same bytes.
#
#   sample-transcripts.sh BUILD_DIR OUT_DIR      writes OUT_DIR/<run>.txt
#   sample-transcripts.sh BUILD_DIR --check DIR  compares with DIR, prints the differences
#
# MODEL=FILE deploys that model instead of examples/shop/model.xml (its path is then named
# <MODEL> in the transcripts, so that two models of one application give the same bytes).
set -eu

build=$(cd "$1" && pwd)
mode=write
if [ "$2" = --check ]; then
  mode=check
  expected=$(cd "$3" && pwd)
  out=$(mktemp -d)
else
  mkdir -p "$2"
  out=$(cd "$2" && pwd)
fi
source=$(cd "$(dirname "$0")/../../.." && pwd)
model=${MODEL:-$source/examples/shop/model.xml}
[ -n "${MODEL:-}" ] && model=$(cd "$(dirname "$MODEL")" && pwd)/$(basename "$MODEL")
program="$build/j2eedeploy"
standins="$build/tests/standins"
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v jar)")")")
work=$(mktemp -d)
trap 'rm -rf "$work"; [ "$mode" = check ] && rm -rf "$out"' EXIT

# Paths of this run, and the numbers the jar tool reports, by name.
normalise() {
  sed -e "s|$run|<TEMP>|g" -e "${MODEL:+s|$model|<MODEL>|g}" -e "s|$build|<BUILD>|g" -e "s|$source|<SOURCE>|g" -e "s|$jdk|<JDK>|g" \
    -e 's|JAR[A-Za-z0-9]\{6\}|JARxxxxxx|g' -e 's|OUT[A-Za-z0-9]\{6\}\.tmp|OUTxxxxxx.tmp|g' \
    -e 's@(in = [0-9]*) (out= [0-9]*)(\(deflated\|stored\) [0-9-]*%)@(in = #) (out= #)(\1 #%)@' \
    -e 's|^---- [0-9-]* [0-9:]* |---- <DATE> |'
}

# The --set that points a target at its stand-in home (the web server's at its destination).
home() {
  case "$1" in
    Weblogic*) echo "${1% *} ${1##* } Home Directory=$standins/weblogic/home" ;;
    WebSphere*) echo "WebSphere Home Directory=$run/was" ;;
    Sun*) echo "Sun J2EE Home Directory=$run/sunri" ;;
    *) echo "Destination Directory=$run/dest" ;;
  esac
}

# name target [arguments...]: one deployment, one transcript.
transcript() {
  name=$1
  target=$2
  shift 2
  run="$work/$name"
  mkdir -p "$run/dest"
  cp -r "$standins/websphere/home" "$run/was"
  cp -r "$standins/sunri-home" "$run/sunri"
  status=0
  env -i PATH="$PATH" HOME="$run" LC_ALL=C TEMP="$run" DEPLOY_PASSWORD=weblogic \
    DEPLOY_STANDIN_RECORD="$run/weblogic-calls.txt" \
    "$program" --model "$model" --batch --no-settings --target "$target" \
    --select all --set "JDK Root Directory=$jdk" --set "$(home "$target")" "$@" \
    >"$run/stdout" 2>"$run/stderr" </dev/null || status=$?
  {
    echo "=== $target $*"
    echo "=== exit code $status"
    echo "=== standard output"
    normalise <"$run/stdout"
    echo "=== standard error"
    normalise <"$run/stderr"
    echo "=== log"
    [ -f "$run/j2eedeploy.log" ] && normalise <"$run/j2eedeploy.log"
    if [ -d "$run/DeployTemp" ]; then
      echo "=== working directory"
      (cd "$run/DeployTemp" && find . -type f | LC_ALL=C sort)
      (cd "$run/DeployTemp" && find . -type f \( -name '*.xml' -o -name '*.xmi' -o -name '*.sh' \
        -o -name '*.tld' -o -name '*.MF' \) | LC_ALL=C sort) | while read -r file; do
        echo "=== $file"
        normalise <"$run/DeployTemp/$file"
      done
      (cd "$run/DeployTemp" && find . -type f \( -name '*.jar' -o -name '*.war' -o -name '*.ear' \) |
        LC_ALL=C sort) | while read -r file; do
        echo "=== entries of $file"
        "$jdk/bin/jar" tf "$run/DeployTemp/$file"
      done
    fi
    echo "=== destination"
    (cd "$run/dest" && find . -type f | LC_ALL=C sort)
    for calls in "$run/weblogic-calls.txt" "$run/was/calls.txt" "$run/sunri/calls.log"; do
      [ -f "$calls" ] || continue
      echo "=== ${calls#"$run"/}"
      normalise <"$calls"
    done
  } >"$out/$name.txt"
}

transcript weblogic51 "Weblogic 5.1" --yes
transcript weblogic60 "Weblogic 6.0" --yes
transcript weblogic61 "Weblogic 6.1" --yes
transcript websphere40 "WebSphere 4.0" --yes
transcript sunri13 "Sun J2EE Reference Implementation (J2EE 1.3)" --yes
transcript webserver "Web Server (J2EE 1.2)" --yes
transcript weblogic61-json "Weblogic 6.1" --dry-run --json
transcript websphere40-json "WebSphere 4.0" --dry-run --json
transcript sunri13-json "Sun J2EE Reference Implementation (J2EE 1.3)" --dry-run --json
transcript webserver-json "Web Server (J2EE 1.2)" --dry-run --json
transcript weblogic51-json "Weblogic 5.1" --dry-run --json
transcript weblogic60-json "Weblogic 6.0" --dry-run --json

[ "$mode" = write ] && exit 0
diff -ru "$expected" "$out"
