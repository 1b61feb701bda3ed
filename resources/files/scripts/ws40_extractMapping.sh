#!/bin/sh
# WebSphere 4.0: takes the generated database mapping out of DEPLOYABLE_EJBJar.jar into the
# META-INF folder of the EJB classes folder, where the modelling tool adjusts it.
# The wizard appends each value after its "=" on the lines below.
JAVA_HOME=
JAVA_ARTIFACT_DIR=

cd "$JAVA_ARTIFACT_DIR" || exit 1
"$JAVA_HOME/bin/jar" xvf DEPLOYABLE_EJBJar.jar META-INF/Map.mapxmi META-INF/Schema
