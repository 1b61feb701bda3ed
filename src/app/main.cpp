#include "app/modMain.h"
#include "modeldoc/DocShellProvider.h"

int main(int argc, char** argv) { return modMain::run(argc, argv, modeldoc::installModelDocumentHost); }
