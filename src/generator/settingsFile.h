// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <memory>
#include <pugixml.hpp>

#include "generator/scriptComposition.h"
#include "generator/scriptType.h"
#include "generator/settingsNode.h"

// Where the Hugging Face token lives in the user's credential store.
inline constexpr const char* kTokenService = "Velomar";
inline constexpr const char* kTokenKey = "huggingface-token";

// The settings folder of this user: the roaming application-data folder of the program
// (application name "Velomar"), ending with the path delimiter.
QString defaultSettingsFolder();

// Parses the settings file and checks its root. Throws FileError or FormatError naming the file and,
// for XML faults, the line and column.
std::unique_ptr<pugi::xml_document> readSettings(const QString& path);
// A new document: declaration version "1.0" and an empty root "waarden".
std::unique_ptr<pugi::xml_document> createSettings();
// Rewrites the XML file with every element on its own line, two blanks per level.
// Throws FileError or FormatError.
void formatSettingsFile(const QString& path);

// What "Save settings" takes from the window.
struct SettingsValues {
  QString description;     // whole text, lines separated by line breaks
  QString startDirectory;  // as the Settings tab shows it
  QString engine;          // the engine selector's key
  QString language;        // the selectors' texts as shown, possibly empty
  QString model;
  QString fp;
  int fontSize = 12;
  bool cuda = false;
  bool translate = false;
  bool diarization = false;
  bool shutdown = false;
  ScriptType scriptType = ScriptType::Cmd;
  QString outputFormat;  // empty: the recognizer's default
  int minSpeakers = 0;   // 0: not given
  int maxSpeakers = 0;
  int batchSize = 0;
  QString modelDir;  // empty: the recognizer's own
  SlurmOptions slurm;
  // Empty when the token reached the credential store, otherwise the reason it did not.
  // The file's "hftoken" is then left as it was: the token is never written in the clear.
  QString tokenStoreError;
};

// The one settings document of a run, with its folder and the texts taken from it.
class SettingsFile {
 public:
  // folder: where the file lives; empty means defaultSettingsFolder().
  explicit SettingsFile(const QString& folder = {});

  // "velomarsetting.xml"
  static QString fileName();

  // Reads the file, or creates it with defaults when it is missing. A file that cannot
  // be used leaves the defaults in memory and the file untouched. Returns the status text.
  QString openSettingsAtStart();
  // Puts the values into the document and writes the file. Returns the status text.
  QString saveSettings(const SettingsValues& values);
  // Title, author, description and start directory from the document.
  void takeOver();

  SettingsNode root() const { return SettingsNode(doc_->document_element()); }
  QString filePath() const { return folder_ + fileName(); }
  QString folder() const { return folder_; }  // ends with the path delimiter
  QString startDirectory() const { return startDirectory_; }
  // Where the next choice of a start directory begins; the document keeps its own until
  // the next save.
  void setStartDirectory(const QString& folder) { startDirectory_ = folder; }
  QString title() const { return title_; }
  QString author() const { return author_; }
  QString description() const { return description_; }

 private:
  void fillDefaults(const QString& now) const;
  void readAllValues() const;

  QString folder_;
  QString startDirectory_;
  QString title_;
  QString author_;
  QString description_;
  std::unique_ptr<pugi::xml_document> doc_;
  bool fileUnreadable_ = false;  // the file at start could not be used; kept aside at the next save
};
