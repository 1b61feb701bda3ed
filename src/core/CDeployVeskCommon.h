#pragma once

// The shared services object of a deployment: model queries, selection-tree state, artefact
// gathering, batch variables and the process runner, the log and prompts, archives and
// descriptor files. One object lives as long as the controller and is shared by reference
// with the target and every descriptor writer.
//
// Its members are implemented by area:
//   CDeployVeskCommon.cpp          connection, configuration, bean queries, mapping
//   CDeployVeskCommonTrees.cpp     selection trees and deploy lists
//   CDeployVeskCommonGather.cpp    artefact gathering
//   CDeployVeskCommonBatch.cpp     batch templates, process runner, log, prompts, help
//   CDeployVeskCommonArchive.cpp   archives and application.xml
//   CDeployVeskCommonFiles.cpp     descriptor files and the editing hook

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/TargetFacts.h"
#include "containers/TextSet.h"
#include "core/DeploymentValues.h"
#include "core/ModelLookup.h"
#include "host/Host.h"
#include "platform/Spawn.h"
#include "tools/IDeployReporter.h"

struct BeanProfile;
class CDeployTargetCfg;
class CFileUtil;
class IController;
class IDeployForm;
class IPackingCheck;
class IWebDescriptorSink;
class IWebSphereWebSink;
class SelectionTree;
struct TreeNode;

class CDeployVeskCommon : public IDeployReporter {
 public:
  CDeployVeskCommon();
  ~CDeployVeskCommon() override;
  CDeployVeskCommon(const CDeployVeskCommon&) = delete;
  CDeployVeskCommon& operator=(const CDeployVeskCommon&) = delete;

  // ---- Connection and configuration ---------------------------------------------------
  // Remembers the controller and gives this object its CFileUtil.
  void SetController(IController* controller);
  // Remembers the controller and, when it is set, looks the J2EE service up through its shell.
  void InitializeJ2EE(IController* controller);
  // The J2EE service, looked up again with the remembered controller when there is none.
  // Raises the system's error when the host offers none.
  host::J2EEService& connect_2_J2EE();
  // For tests and the stand-in host: use this service directly.
  void setJ2EEService(host::J2EEService* service) { j2ee_ = service; }
  IController* getController() const { return controller_; }
  void setCfgOnCommon(CDeployTargetCfg* cfg) { cfg_ = cfg; }
  CDeployTargetCfg* getCfg() const { return cfg_; }
  CFileUtil& getFileUtil();
  // The open models and the element lookups over them.
  ModelLookup& models() { return models_; }
  const ModelLookup& models() const { return models_; }
  // What the steps of a deployment share: the working layout, the WAR's name, the jar lists.
  DeploymentValues& deployment() { return deployment_; }
  const DeploymentValues& deployment() const { return deployment_; }

  // ---- Bean structure (stateless; see utils.h for the naming functions) ----------------
  // Where several classes qualify the one found last in residence order wins; none when
  // nothing qualifies.
  static std::vector<host::Element*> getRelationshipEnd(host::Element* bean);
  static host::Element* getRemoteInterface(host::Element* bean);
  static host::Element* getLocalInterface(host::Element* bean);
  static host::Element* getEJBImplementation(host::Element* bean);
  static host::Element* getHomeInterface(host::Element* bean);
  static host::Element* getLocalHomeInterface(host::Element* bean);
  static host::Element* getPrimaryKeyClass(host::Element* homeInterface);
  static host::Element* getPrimaryKeyFromComponent(host::Element* bean);
  static std::vector<std::string> getCmpField(host::Element* bean);
  static std::string getPrimaryKeyField(host::Element* bean);
  static std::vector<std::string> getCmpPrimaryKeysWhenPk(host::Element* bean);
  static std::vector<host::Operation*> getFinders(host::Element* bean);
  static std::vector<std::string> getResideClassesFromComponent(host::Element* bean);

  // What the writers need of the bean (core/BeanProfile.h), read on the first question of a
  // deployment and kept until the next one starts (SetInitialize).
  std::shared_ptr<const BeanProfile> getBeanProfile(host::Element* bean);

  // ---- Resident classes and CMP version ----------------------------------------------
  void RegisterClasses(host::Element* bean);
  bool isResident(const std::string& id) const;
  bool isCmp11() const { return cmpVersion_ == "1.x"; }
  const std::string& getCmpVersion() const { return cmpVersion_; }

  // ---- References (asked of the J2EE service) -----------------------------------------
  std::vector<host::AssociationEnd*> getEjbReferences(host::Element* element);
  std::vector<host::AssociationEnd*> getEjbLocalReferences(host::Element* element);

  // ---- Database mapping, answered by the J2EE service -----------------------------------
  void getBeanMapping(host::Element* bean);
  const std::string& getTableName() const { return tableName_; }
  std::string getCmpFieldMapping(const std::string& tableName, const std::string& fieldName);
  std::string getCmpFieldMappingInForeign(const std::string& fieldName);
  std::string getSecurityRole();
  std::string getRelatedTableName(host::Element* association);
  void setForeignMapping(host::Element* entityBean);
  void setRelationshipObject(host::Element* association);
  // "" and the log line "Foreign Keys not resolved correctly" when the service fails.
  std::string getForeignKey(const std::string& primaryKeyFieldName);

  // The web context of the first selected element whose model gives one, else "".
  std::string getWebContextModel();

  // ---- Selection trees and deploy lists -------------------------------------------------
  void PopulateWEB(SelectionTree& nodes, const host::OpenModels& models);
  void PopulateEJB(SelectionTree& nodes, const host::OpenModels& models);
  void PopulateEJBNodes(SelectionTree& nodes, host::Package* package, const std::string& modelName,
                        const std::string& modelId);
  void AddEJBs(SelectionTree& nodes, host::Package* package, const std::string& modelName,
               const std::string& modelId);
  void AddJavaClasses(SelectionTree& nodes, host::Package* package, const std::string& modelName,
                      const std::string& modelId);
  // For each category whose empty flag is set, both the remembered node and the caller's
  // variable become none; otherwise the node is remembered.
  void SetInitializeNodesForEJB(TreeNode*& ejbs, TreeNode*& javaClasses);
  void SetInitializeNodesForWEB(TreeNode*& javaClasses, TreeNode*& servlets, TreeNode*& webFiles);
  // The categories in use; none when empty or not built.
  TreeNode* getNodeWeb() const { return nodeWebFiles_; }
  TreeNode* getNodeServlets() const { return nodeServlets_; }
  TreeNode* getNodeEJBs() const { return nodeEJBs_; }
  TreeNode* getNodeEjbJavaClasses() const { return nodeEjbJava_; }
  TreeNode* getNodeWebJavaClasses() const { return nodeWebJava_; }
  TreeNode* getNodeTaglibs() const { return nodeTaglibs_; }
  // Re-reads the host's selection.
  void getKelmSelection();
  const std::vector<std::string>& getSelection() const { return selection_; }
  // The facts of the application server the trees and web gathering are for: its label, and
  // whether it takes tag libraries and refuses EJB 2.0 beans (config/TargetFacts.h).
  void setApplicationServer(const TargetFacts& server) { server_ = server; }
  // The label of that server, "" for none.
  std::string getApplicationServer() const { return std::string(server_.serverLabel); }
  void displayTagLib(TreeNode* node);
  void removeTagLib(TreeNode* node);
  std::string getDeployList() const;
  // What the application server kept out of the trees filled last, and why, one line each
  // ("3 EJB 2.0 beans are not shown: TARGET deploys EJB 1.1"); "" when nothing.
  std::string getLeftOutNote(const std::string& targetName) const;
  std::string getJarDeployList() const;
  std::string getWarDeployList() const;
  // Empty a tree that the module kind passes over and forget what it held (its categories; for
  // the EJB tree the resident classes its beans registered too), so that the other tree, the
  // summary and the deployment see what a run that never filled it would.
  void dropWebTier(SelectionTree& webTree);
  void dropEjbTier(SelectionTree& ejbTree);

  // ---- Artefact gathering ----------------------------------------------------------------
  // Whether the ticked nodes hold anything gathering would deploy: a web file, a servlet or
  // web class, or an enterprise bean of the model (placeholders hold nothing). Reads the
  // model: the caller opens a read action around it.
  bool holdsDeployableSelection();
  // Creates the working-directory layout and gathers every category in use; sets
  // ejbClassesFolder to the EJB classes folder.
  void GatherArtifacts(std::string& ejbClassesFolder);
  // Makes the working directory a folder of this user's that only they may enter; raises
  // the system's error when a link, a file or another user's folder stands at its place.
  // GatherArtifacts does this first.
  void CreateWorkingDirectory();
  void GatherWebArtifacts(TreeNode* firstNode, IWebDescriptorSink& webWriter);
  void setWebsphereHelper(IWebSphereWebSink* writer) { websphereHelper_ = writer; }
  void CopyWebArtifact(host::Element* webFile);
  // The EJB classes, web application and EAR folders of the layout as text, each with a
  // separator at its end.
  std::string getJavaArtifactDir() const;
  std::string getWebAppDir() const;
  std::string getEarDir() const;
  void InsertMedia();
  void copyAdditionalJar2Web(const std::string& list);
  void copyAdditionalJar2EjbJar(const std::string& list);
  void copyTLD2WebInf(host::Element* tagLibrary, const std::string& fileName);
  void copyTLD2URILocation(host::Element* tagLibrary, const std::string& tagUri, const std::string& fileName);
  std::string getProjectRootDirectory(host::Model* model);
  static std::string getWebModelSourceRoot(host::Element* element);
  bool isWarValid() const { return warValid_; }
  bool isJarValid() const { return jarValid_; }
  // Each entry ":" followed by a relative class-file path.
  const std::string& getBeanClassFiles() const { return beanClassFiles_; }

  // ---- Batch templates, process runner, log, prompts -------------------------------------
  void SetInitialize(const std::string& root, const std::string& dir, const std::string& base,
                     const std::string& sswd, const std::string& j_home, const std::string& deploy,
                     const std::string& name, const std::string& application_n, const std::string& j_name,
                     const std::string& j2_name, const std::string& jdbc_r, const std::string& jdbc_j,
                     const std::string& ejb_connection);
  void setNodeName(const std::string& v) { nodeName_ = v; }
  void setServerName(const std::string& v) { serverName_ = v; }
  void SetClasspathForCompilation(const std::string& v) { classpath_ = v; }
  void setDBVendor(const std::string& v) { dbVendor_ = v; }
  void setRootContext(const std::string& v) { rootContext_ = v; }
  const std::string& getRootContext() const { return rootContext_; }
  const std::string& getJdkHome() const { return jHome_; }
  // The layout below the working directory of SetInitialize; empty before.
  const WorkingLayout& layout() const { return deployment_.layout; }
  const std::filesystem::path& getWorkingDirectory() const { return deployment_.layout.root; }
  const std::string& getDeploymentUnitName() const { return name_; }
  // Fills the template of that name from the scripts folder, writes it into the working
  // directory, runs it in runDirectory and logs its output. A script that does not exit
  // with 0 logs "!!!error: " with its name and how it ended, then asks whether to resume.
  // After a server check that missed its file, no script runs: each logs "!!!error: " once.
  void ExecBatchFileFromTemplate(const std::string& templateName, const std::string& runDirectory);
  // Logs ">>>exec: " and the command, runs it and logs its captured output as one entry.
  // Answers how it ended, so a caller can tell a tool that failed or never started.
  spawn::Outcome ShellEx(const std::vector<std::string>& argv, const std::string& runDirectory);
  void WriteLog(const std::string& text) override;
  // The Yes/No prompt ending in "Resume Deployment?"; No ends the process.
  void reportError2User(const std::string& message) override;
  void setJ2EEProgressBar(IDeployForm* form, int value);
  void displayHelp(int wizardStep);
  static std::string setJ2EEVersion(bool j2ee13);

  // ---- Archives and application descriptor -----------------------------------------------
  // The check that runs before a deployment packs or runs anything (IPackingCheck.h); none
  // by default.
  void setPackingCheck(IPackingCheck* check) { packingCheck_ = check; }
  void GenerateJar(const std::string& archiveName, const std::string& folder);
  void CreateEJBJAR(const std::string& applicationServer);
  void CreateEARFile();
  void Copy2Ear(const std::string& warName, const std::string& jarName);
  void CreateApplicationDescriptor(const std::string& jarName, const std::string& warName,
                                   const std::string& j2eeVersion, const std::string& applicationServer);
  void CreateApplicationXml(const std::string& webModule, const std::string& ejbModule,
                            const std::string& j2eeVersion, const std::string& applicationServer);
  // The server's file below its home folder as this platform names it (its home folder for
  // a server without a file).
  static std::string serverFilePath(const std::string& home, const ServerFile& server);
  // Whether the server's file is there; asks nothing. True for a server without a property.
  static bool hasServerFile(const std::string& home, const ServerFile& server);
  // The deployment's check for its server: a missing file asks the resume question once,
  // naming the property to set (in a deployment that runs no tool it is only logged).
  // Answers whether it is there; when it is not, no vendor script runs for the rest of the
  // deployment, each logged as not run.
  bool isServerAvailable(const std::string& home, const ServerFile& server);
  // The server's file the last check missed; "" when it was there.
  const std::string& serverMissing() const { return serverMissing_; }
  // On: the deployment stops before it packs or runs anything (its descriptors are what is
  // wanted), so the server's files need not be there.
  void setRunsNoTool(bool runsNoTool) { runsNoTool_ = runsNoTool; }

  // ---- Descriptor files and the editing hook ---------------------------------------------
  std::string getXMLHeader();
  void printDescriptor(const std::string& descriptorName, const std::string& descriptorContent);
  void WriteDD(const std::string& filePath, const std::string& descriptorKind, const std::string& text);
  void WriteDescriptor(const std::string& text, const std::string& folder, const std::string& fileName);
  void EditXML(const std::string& EJBMetadir, const std::string& WebMetaDir);

 private:
  // Connection and configuration
  IController* controller_ = nullptr;
  host::J2EEService* j2ee_ = nullptr;
  CDeployTargetCfg* cfg_ = nullptr;
  std::unique_ptr<CFileUtil> fileUtil_;
  ModelLookup models_;
  DeploymentValues deployment_;

  // Queries
  std::string tableName_;
  containers::TextSet residentClasses_;  // the ids of the classes of the beans registered
  std::string cmpVersion_;
  std::unordered_map<const host::Element*, std::shared_ptr<const BeanProfile>> beanProfiles_;

  // Trees
  enum class TreeMode { Web, EJB };
  SelectionTree* treeNodes_ = nullptr;
  TreeNode* nodeEJBs_ = nullptr;
  TreeNode* nodeEjbJava_ = nullptr;
  TreeNode* nodeWebJava_ = nullptr;
  TreeNode* nodeWebFiles_ = nullptr;
  TreeNode* nodeServlets_ = nullptr;
  TreeNode* nodeTaglibs_ = nullptr;
  bool emptyServlets_ = false, emptyWebFiles_ = false, emptyEJBs_ = false, emptyWebJava_ = false,
       emptyEjbJava_ = false;
  TreeMode treeMode_ = TreeMode::Web;
  bool insideVirtualDirectory_ = false;
  std::string currentStereotype_;
  std::vector<std::string> selection_;
  containers::TextSet selectionSet_;  // selection_ without empty pieces, for lookups
  TargetFacts server_;
  std::string serverMissing_;
  // Beans AddEJBs left out for the application server.
  struct HiddenBeans {
    int ejb20 = 0;
    int messageDriven = 0;
  } hiddenBeans_;
  bool isSelected(const std::string& id) const { return selectionSet_.contains(id); }
  std::string projectText(host::Model* model);
  // *added (when given) tells whether the node is new.
  TreeNode* addElementNode(SelectionTree& nodes, TreeNode* parent, const std::string& key,
                           const std::string& text, const std::string& image, const std::string& id,
                           host::Element* element, bool* added = nullptr);
  TreeNode* addPackageNode(SelectionTree& nodes, TreeNode* parent, const std::string& key,
                           host::Package* package, const std::string& id);
  void addClassTree(SelectionTree& nodes, host::Package* package, const std::string& modelName,
                    const std::string& modelId);
  void prune(SelectionTree& nodes);
  void prunePass(SelectionTree& nodes);
  void forEachServerPage(TreeNode* node, void (CDeployVeskCommon::*step)(host::Element* page));
  void addTagLibsOfPage(host::Element* page);
  void removeTagLibsOfPage(host::Element* page);

  // Gathering
  bool warValid_ = false;
  bool jarValid_ = false;
  std::string beanClassFiles_;
  IWebSphereWebSink* websphereHelper_ = nullptr;
  void gatherBean(host::Element* bean);
  void gatherJavaClasses(TreeNode* first, bool web);
  void copyClassFile(host::Element* javaClass, const std::string& destinationFolder);
  std::string tagLibrarySource(host::Element* tagLibrary, const std::string& fileName);
  void copyAdditionalJars(const std::string& list, const std::string& destination);

  // Batch variables
  std::string root_, base_, sswd_, jHome_, deploy_, name_, jName_, j2Name_;
  std::string nodeName_, serverName_, classpath_, dbVendor_, rootContext_;

  // Packing
  IPackingCheck* packingCheck_ = nullptr;
  bool packingChecked_ = false;  // in this deployment, since SetInitialize
  bool runsNoTool_ = false;
  void checkBeforePacking();
};
