// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <pugixml.hpp>

// Typed handle on the root "waarden" of the settings document. Like every pugixml
// handle it points into the tree, so const handles still change the document.
// Reading a value the document lacks adds it empty (the attribute, or an element at the
// end of "waarden"), so the next save writes it.
class SettingsNode {
 public:
  SettingsNode() = default;
  explicit SettingsNode(pugi::xml_node root) : n_(root) {}
  pugi::xml_node node() const { return n_; }

  QString changedAt() const;
  QString title() const { return childText("titel"); }
  QString author() const { return childText("auteur"); }
  QString description() const { return childText("beschrijving"); }
  QString startDirectory() const { return childText("leesdir"); }
  QString token() const { return childText("hftoken"); }
  QString language() const { return childText("taal"); }
  QString cuda() const { return childText("cuda"); }
  QString transcribe() const { return childText("transcribe"); }
  QString diarization() const { return childText("diarisatie"); }
  QString shutdown() const { return childText("sluit"); }
  QString model() const { return childText("model"); }
  QString fp() const { return childText("fp"); }
  // "cmd" or "sh"; not one of the thirteen, so files of other programs may lack it.
  QString scriptType() const { return childText("scripttype"); }
  // Written after the others, so files of earlier versions keep loading: the output
  // format (empty: the recognizer's default) and WhisperX's speaker bounds and batch size
  // (empty: not given).
  QString outputFormat() const { return childText("outputformat"); }
  QString minSpeakers() const { return childText("minspeakers"); }
  QString maxSpeakers() const { return childText("maxspeakers"); }
  QString batchSize() const { return childText("batchsize"); }
  // What a Slurm job array asks of the cluster; empty: left out.
  QString slurmPartition() const { return childText("slurmpartition"); }
  QString slurmTime() const { return childText("slurmtime"); }
  QString slurmMemory() const { return childText("slurmmem"); }
  QString slurmCpus() const { return childText("slurmcpus"); }
  QString slurmAccount() const { return childText("slurmaccount"); }
  QString slurmParallel() const { return childText("slurmparallel"); }
  QString slurmQos() const { return childText("slurmqos"); }
  QString slurmConstraint() const { return childText("slurmconstraint"); }
  QString slurmGpuType() const { return childText("slurmgputype"); }
  QString slurmMailType() const { return childText("slurmmailtype"); }
  QString slurmMailUser() const { return childText("slurmmailuser"); }
  // The environment set-up lines of a job array's tasks.
  QString slurmSetup() const { return childText("slurmsetup"); }
  // The engine's key ("Whisperx"); empty: the default engine.
  QString engine() const { return childText("engine"); }
  // Where the recognizer keeps its models; empty: its own default.
  QString modelDir() const { return childText("modeldir"); }
  // Text that is not a whole decimal number, empty included, reads as 0.
  int fontSize() const;

  void setChangedAt(const QString& v) const;
  void setTitle(const QString& v) const { setChildText("titel", v); }
  void setAuthor(const QString& v) const { setChildText("auteur", v); }
  void setDescription(const QString& v) const { setChildText("beschrijving", v); }
  void setStartDirectory(const QString& v) const { setChildText("leesdir", v); }
  void setToken(const QString& v) const { setChildText("hftoken", v); }
  void setLanguage(const QString& v) const { setChildText("taal", v); }
  void setCuda(const QString& v) const { setChildText("cuda", v); }
  void setTranscribe(const QString& v) const { setChildText("transcribe", v); }
  void setDiarization(const QString& v) const { setChildText("diarisatie", v); }
  void setShutdown(const QString& v) const { setChildText("sluit", v); }
  void setModel(const QString& v) const { setChildText("model", v); }
  void setFp(const QString& v) const { setChildText("fp", v); }
  void setScriptType(const QString& v) const { setChildText("scripttype", v); }
  void setOutputFormat(const QString& v) const { setChildText("outputformat", v); }
  void setMinSpeakers(const QString& v) const { setChildText("minspeakers", v); }
  void setMaxSpeakers(const QString& v) const { setChildText("maxspeakers", v); }
  void setBatchSize(const QString& v) const { setChildText("batchsize", v); }
  void setSlurmPartition(const QString& v) const { setChildText("slurmpartition", v); }
  void setSlurmTime(const QString& v) const { setChildText("slurmtime", v); }
  void setSlurmMemory(const QString& v) const { setChildText("slurmmem", v); }
  void setSlurmCpus(const QString& v) const { setChildText("slurmcpus", v); }
  void setSlurmAccount(const QString& v) const { setChildText("slurmaccount", v); }
  void setSlurmParallel(const QString& v) const { setChildText("slurmparallel", v); }
  void setSlurmQos(const QString& v) const { setChildText("slurmqos", v); }
  void setSlurmConstraint(const QString& v) const { setChildText("slurmconstraint", v); }
  void setSlurmGpuType(const QString& v) const { setChildText("slurmgputype", v); }
  void setSlurmMailType(const QString& v) const { setChildText("slurmmailtype", v); }
  void setSlurmMailUser(const QString& v) const { setChildText("slurmmailuser", v); }
  void setSlurmSetup(const QString& v) const { setChildText("slurmsetup", v); }
  void setEngine(const QString& v) const { setChildText("engine", v); }
  void setModelDir(const QString& v) const { setChildText("modeldir", v); }
  void setFontSize(int v) const;

  // Only the exact lower-case "true" is true.
  static bool isTrue(const QString& text) { return text == QLatin1String("true"); }
  static QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

 private:
  QString childText(const char* name) const;
  void setChildText(const char* name, const QString& value) const;

  mutable pugi::xml_node n_;  // a handle: const does not freeze the tree
};
