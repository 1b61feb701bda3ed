#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace platform {

class ResourceLibrary;

// The texts the windows show besides the add-in's own (ids 1 to 47): what this system adds,
// in every language of the string tables, from id 100 on.
namespace strings {
enum Id : int {
  kLanguage = 100,  // the language of the table's texts ("en"): Qt's own texts and the help follow it

  // The wizard
  kDeploymentRunning = 110,
  kCloseWizard = 111,
  kNothingToDeploy = 112,
  kServerFileMissing = 113,         // %1 the home folder, %2 the file, %3 the property
  kServerFolderMissing = 114,       // %1 the home folder, %2 the property
  kWorkingDirectoryEmpty = 115,     // %1 the temporary folder
  kWorkingDirectoryNoFolder = 116,  // %1 the working directory
  kWorkingDirectoryCreate = 117,    // %1 the working directory
  kWorkingDirectoryNotMade = 118,   // %1 the working directory, %2 why
  kNoPasswordProperty = 119,        // %1 the target, %2 the configuration file
  kNameBrowseWorkingDirectory = 120,
  kNameVersion12 = 121,
  kNameVersion13 = 122,
  kNameGrid = 123,
  kNameBrowseFor = 124,  // %1 the property
  kNameWebTree = 125,
  kNameEjbTree = 126,
  kNameSummary = 127,
  kNameProgress = 128,
  kNameServerNote = 129,
  kWizardTitle = 130,  // %1 the wizard's title, %2 the model file's name
  kDescTarget = 140,
  kDescWorkingDirectory = 141,
  kDescBrowse = 142,
  kDescEditXml = 143,
  kDescMedia = 144,
  kDescVersion = 145,
  kDescModule = 146,
  kDescGrid = 147,
  kDescValue = 148,  // %1 the property
  kDescTree = 149,
  kDescSummary = 150,
  kDescCancel = 151,
  kDescBack = 152,
  kDescNext = 153,
  kDescFinish = 154,
  kDescProgress = 155,

  // The output window
  kOutputTitle = 160,  // %1 the wizard's title
  kDeploymentSucceeded = 161,
  kDeploymentOneError = 162,
  kDeploymentErrors = 163,  // %1 the number
  kDeploymentStopped = 164,
  kWizardStopped = 165,  // %1 why
  kLogFileIs = 166,      // %1 the log file
  kNameOutput = 167,

  // Help
  kHelpTitle = 170,   // %1 the wizard's title
  kNoHelpPage = 171,  // %1 the topic, %2 the folder
  kNameHelp = 172,

  // The descriptor editor
  kUnreadableEntry = 180,       // %1 the file
  kNotWellFormed = 181,         // %1 the file, %2 why
  kUnreadableNotWritten = 182,  // %1 the file
  kCursorPosition = 183,        // %1 the line, %2 the column
  kDiscardEdits = 184,          // %1 the files
  kNameDescriptorText = 185,
  kDescDescriptorText = 186,
  kDescFileList = 187,
  kDescSaveShown = 188,
  kDescSaveAll = 189,
  kDescEditorCancel = 190,
  kNamePosition = 191,
  kWhereNotWellFormed = 192,  // %1 the parser's reason, %2 the line, %3 the column

  // The folder dialog
  kNameFolderField = 200,
  kNewFolder = 201,
  kNewFolderPrompt = 202,  // %1 the folder it goes in
  kNoSuchFolder = 203,     // %1 the folder
  kFolderNotMade = 204,    // %1 the folder, %2 why
  kNameFolderList = 205,
  kDescFolderList = 206,
  kDescFolderField = 207,
  kBadFolderName = 208,  // %1 the name
  kDescOk = 209,
  kDescCancelDialog = 210,
};
}  // namespace strings

// The localised user-interface strings by resource id; "" for an id not loaded.
const std::string& resString(int id);
void setResString(int id, const std::string& text);

// An id of the add-in's string table and the buffer width, in bytes, its text is read into.
struct ResourceStringId {
  int id;
  std::size_t width;
};
// Every id the system shows, in table order: the add-in's, then the system's own.
std::span<const ResourceStringId> resourceStringIds();

// Fills every id's text from the library, cut to its width; with no library every text is
// "". Then sets the no-elements template.
void loadResourceStrings(const ResourceLibrary* library);

}  // namespace platform
