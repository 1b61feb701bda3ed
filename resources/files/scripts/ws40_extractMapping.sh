#!/bin/sh
# WebSphere 4.0: takes the database mapping that the EJB deploy tool generated out of
# DEPLOYABLE_EJBJar.jar into the META-INF folder of the EJB classes folder, where the
# modelling tool adjusts it.
# The wizard appends each value after its "=" on the lines below.
JAVA_HOME=
JAVA_ARTIFACT_DIR=

TOOL="$JAVA_HOME/bin/jar"
if [ ! -f "$TOOL" ]; then
  echo "ws40_extractMapping: $TOOL not found; is 'JDK Root Directory' set correctly?" >&2
  exit 1
fi
cd "$JAVA_ARTIFACT_DIR" || exit 1
if [ ! -f DEPLOYABLE_EJBJar.jar ]; then
  echo "ws40_extractMapping: DEPLOYABLE_EJBJar.jar not found in $JAVA_ARTIFACT_DIR; the EJB deploy tool made none" >&2
  exit 1
fi
"$TOOL" xvf DEPLOYABLE_EJBJar.jar META-INF/Map.mapxmi META-INF/Schema || exit 1
if [ ! -f META-INF/Map.mapxmi ]; then
  echo "ws40_extractMapping: DEPLOYABLE_EJBJar.jar holds no META-INF/Map.mapxmi" >&2
  exit 1
fi
