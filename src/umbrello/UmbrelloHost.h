#pragma once

// The second stand-in host: a model drawn in Umbrello, the KDE UML modeller. The file Umbrello
// saved ("shop.xmi") and its side file ("shop.deploy.xml": the selection, the security roles
// and the database mapping, which Umbrello has nowhere to keep) are read as the model document
// they amount to, which the model document's host then serves. Messages name the Umbrello
// file or the side file and their lines.

#include <string>

#include "modeldoc/DocShellProvider.h"
#include "umbrello/UmbrelloFile.h"

namespace umbrello {

// Whether the path names an Umbrello file rather than a model document: it ends in ".xmi", or
// in ".xmi.tgz" or ".xmi.tar.bz2" as Umbrello names a file it saved compressed (which
// openUmbrelloFile refuses, saying so), or its root element is Umbrello's <XMI> or <xmi:XMI>.
bool isUmbrelloFile(const std::string& path);

// Reads the Umbrello file at path and its side file; withText also writes the model document
// they amount to (--print-model). A file that cannot be read, is not well-formed, is no
// Umbrello file or does not make a consistent model raises platform::DeployError naming the
// file and the line.
OpenedModel openUmbrelloFile(const std::string& path, bool withText = false);

// Makes host::createShellProvider("VTShellProvider.ShellProvider") serve the Umbrello file at
// path, as installModelDocumentHost serves a model document.
void installUmbrelloHost(const std::string& path, modeldoc::DocumentOptions options = {});

}  // namespace umbrello
