#!/bin/sh
# WebSphere 4.0: puts the adjusted database mapping from the META-INF folder of the EJB
# classes folder into EJBJar.jar, for the mapping compile that follows.
# The wizard appends each value after its "=" on the lines below.
JAVA_HOME=
JAVA_ARTIFACT_DIR=

cd "$JAVA_ARTIFACT_DIR" || exit 1
"$JAVA_HOME/bin/jar" uvf EJBJar.jar META-INF/Map.mapxmi META-INF/Schema
