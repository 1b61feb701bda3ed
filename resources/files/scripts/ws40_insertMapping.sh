#!/bin/sh
# WebSphere 4.0: puts the adjusted database mapping from the META-INF folder of the EJB
# classes folder into EJBJar.jar, for the mapping compile that follows.
# The wizard appends each value after its "=" on the lines below.
JAVA_HOME=
JAVA_ARTIFACT_DIR=

TOOL="$JAVA_HOME/bin/jar"
if [ ! -f "$TOOL" ]; then
  echo "ws40_insertMapping: $TOOL not found; is 'JDK Root Directory' set correctly?" >&2
  exit 1
fi
cd "$JAVA_ARTIFACT_DIR" || exit 1
if [ ! -f META-INF/Map.mapxmi ]; then
  echo "ws40_insertMapping: META-INF/Map.mapxmi not found in $JAVA_ARTIFACT_DIR; nothing to insert" >&2
  exit 1
fi
set -- META-INF/Map.mapxmi
if [ -d META-INF/Schema ]; then set -- "$@" META-INF/Schema; fi
exec "$TOOL" uvf EJBJar.jar "$@"
