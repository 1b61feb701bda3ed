#include "platform/ResourceStrings.h"

#include <map>

#include "platform/ProcessValues.h"
#include "platform/ResourceLibrary.h"

namespace platform {
namespace {

// Created on first use, so it is ready even for code running during static initialisation.
std::map<int, std::string>& table() {
  static std::map<int, std::string> t;
  return t;
}

const ResourceStringId kIds[] = {
    {1, 100},
    {3, 50},
    {6, 100},
    {7, 70},
    {15, 50},
    {16, 50},
    {18, 50},
    {19, 50},
    {20, 50},
    {21, 50},
    {22, 50},
    {24, 50},
    {25, 50},
    {26, 50},
    {27, 50},
    {28, 50},
    {29, 50},
    {30, 50},
    {31, 50},
    {32, 50},
    {33, 50},
    {34, 50},
    {35, 50},
    {37, 50},
    {38, 50},
    {39, 50},
    {40, 50},
    {41, 50},
    {42, 50},
    {43, 50},
    {44, 70},
    {47, 50},
    // The system's own: a language code, then texts of up to a few sentences.
    {strings::kLanguage, 8},
    {strings::kDeploymentRunning, 400},
    {strings::kCloseWizard, 400},
    {strings::kNothingToDeploy, 400},
    {strings::kServerFileMissing, 400},
    {strings::kServerFolderMissing, 400},
    {strings::kWorkingDirectoryEmpty, 400},
    {strings::kWorkingDirectoryNoFolder, 400},
    {strings::kWorkingDirectoryCreate, 400},
    {strings::kWorkingDirectoryNotMade, 400},
    {strings::kNoPasswordProperty, 400},
    {strings::kNameBrowseWorkingDirectory, 400},
    {strings::kNameVersion12, 400},
    {strings::kNameVersion13, 400},
    {strings::kNameGrid, 400},
    {strings::kNameBrowseFor, 400},
    {strings::kNameWebTree, 400},
    {strings::kNameEjbTree, 400},
    {strings::kNameSummary, 400},
    {strings::kNameProgress, 400},
    {strings::kNameServerNote, 400},
    {strings::kWizardTitle, 400},
    {strings::kDescTarget, 400},
    {strings::kDescWorkingDirectory, 400},
    {strings::kDescBrowse, 400},
    {strings::kDescEditXml, 400},
    {strings::kDescMedia, 400},
    {strings::kDescVersion, 400},
    {strings::kDescModule, 400},
    {strings::kDescGrid, 400},
    {strings::kDescValue, 400},
    {strings::kDescTree, 400},
    {strings::kDescSummary, 400},
    {strings::kDescCancel, 400},
    {strings::kDescBack, 400},
    {strings::kDescNext, 400},
    {strings::kDescFinish, 400},
    {strings::kDescProgress, 400},
    {strings::kOutputTitle, 400},
    {strings::kDeploymentSucceeded, 400},
    {strings::kDeploymentOneError, 400},
    {strings::kDeploymentErrors, 400},
    {strings::kDeploymentStopped, 400},
    {strings::kWizardStopped, 400},
    {strings::kLogFileIs, 400},
    {strings::kNameOutput, 400},
    {strings::kHelpTitle, 400},
    {strings::kNoHelpPage, 400},
    {strings::kNameHelp, 400},
    {strings::kUnreadableEntry, 400},
    {strings::kNotWellFormed, 400},
    {strings::kUnreadableNotWritten, 400},
    {strings::kCursorPosition, 400},
    {strings::kDiscardEdits, 400},
    {strings::kNameDescriptorText, 400},
    {strings::kDescDescriptorText, 400},
    {strings::kDescFileList, 400},
    {strings::kDescSaveShown, 400},
    {strings::kDescSaveAll, 400},
    {strings::kDescEditorCancel, 400},
    {strings::kNamePosition, 400},
    {strings::kWhereNotWellFormed, 400},
    {strings::kNameFolderField, 400},
    {strings::kNewFolder, 400},
    {strings::kNewFolderPrompt, 400},
    {strings::kNoSuchFolder, 400},
    {strings::kFolderNotMade, 400},
    {strings::kNameFolderList, 400},
    {strings::kDescFolderList, 400},
    {strings::kDescFolderField, 400},
    {strings::kBadFolderName, 400},
    {strings::kDescOk, 400},
    {strings::kDescCancelDialog, 400},
};

}  // namespace

// The reference stays valid when other ids are added, but a later setResString for the same id
// changes the text behind it.
const std::string& resString(int id) {
  static const std::string kEmpty;
  auto it = table().find(id);
  return it == table().end() ? kEmpty : it->second;
}

void setResString(int id, const std::string& text) { table()[id] = text; }

std::span<const ResourceStringId> resourceStringIds() { return kIds; }

void loadResourceStrings(const ResourceLibrary* library) {
  for (const ResourceStringId& entry : kIds)
    setResString(entry.id, library ? library->loadString(entry.id, entry.width) : std::string());
  setNoElementsTemplate(kNoElementsTemplate);
}

}  // namespace platform
