#pragma once
#include <QString>

#include <pugixml.hpp>

// Typed handle on the root "waarden" of the settings document. Like every pugixml
// handle it points into the tree, so const handles still change the document.
// Reading a value the document lacks adds it empty (the attribute, or an element at the
// end of "waarden"), so the next save writes it.
class TXMLWaardenType {
 public:
  TXMLWaardenType() = default;
  explicit TXMLWaardenType(pugi::xml_node root) : n_(root) {}
  pugi::xml_node node() const { return n_; }

  QString aangepast() const;
  QString titel() const { return childText("titel"); }
  QString auteur() const { return childText("auteur"); }
  QString beschrijving() const { return childText("beschrijving"); }
  QString leesdir() const { return childText("leesdir"); }
  QString hftoken() const { return childText("hftoken"); }
  QString taal() const { return childText("taal"); }
  QString cuda() const { return childText("cuda"); }
  QString transcribe() const { return childText("transcribe"); }
  QString diarisatie() const { return childText("diarisatie"); }
  QString sluit() const { return childText("sluit"); }
  QString model() const { return childText("model"); }
  QString fp() const { return childText("fp"); }
  // "cmd" or "sh"; not one of the thirteen, so files of other programs may lack it.
  QString scripttype() const { return childText("scripttype"); }
  // Written after the others, so files of earlier versions keep loading: the output
  // format (empty: the recognizer's default) and WhisperX's speaker bounds and batch size
  // (empty: not given).
  QString outputformat() const { return childText("outputformat"); }
  QString minspeakers() const { return childText("minspeakers"); }
  QString maxspeakers() const { return childText("maxspeakers"); }
  QString batchsize() const { return childText("batchsize"); }
  // What a Slurm job array asks of the cluster; empty: left out.
  QString slurmpartition() const { return childText("slurmpartition"); }
  QString slurmtime() const { return childText("slurmtime"); }
  QString slurmmem() const { return childText("slurmmem"); }
  QString slurmcpus() const { return childText("slurmcpus"); }
  QString slurmaccount() const { return childText("slurmaccount"); }
  QString slurmparallel() const { return childText("slurmparallel"); }
  // Text that is not a whole decimal number, empty included, reads as 0.
  int fontgr() const;

  void setAangepast(const QString& v) const;
  void setTitel(const QString& v) const { setChildText("titel", v); }
  void setAuteur(const QString& v) const { setChildText("auteur", v); }
  void setBeschrijving(const QString& v) const { setChildText("beschrijving", v); }
  void setLeesdir(const QString& v) const { setChildText("leesdir", v); }
  void setHftoken(const QString& v) const { setChildText("hftoken", v); }
  void setTaal(const QString& v) const { setChildText("taal", v); }
  void setCuda(const QString& v) const { setChildText("cuda", v); }
  void setTranscribe(const QString& v) const { setChildText("transcribe", v); }
  void setDiarisatie(const QString& v) const { setChildText("diarisatie", v); }
  void setSluit(const QString& v) const { setChildText("sluit", v); }
  void setModel(const QString& v) const { setChildText("model", v); }
  void setFp(const QString& v) const { setChildText("fp", v); }
  void setScripttype(const QString& v) const { setChildText("scripttype", v); }
  void setOutputformat(const QString& v) const { setChildText("outputformat", v); }
  void setMinspeakers(const QString& v) const { setChildText("minspeakers", v); }
  void setMaxspeakers(const QString& v) const { setChildText("maxspeakers", v); }
  void setBatchsize(const QString& v) const { setChildText("batchsize", v); }
  void setSlurmpartition(const QString& v) const { setChildText("slurmpartition", v); }
  void setSlurmtime(const QString& v) const { setChildText("slurmtime", v); }
  void setSlurmmem(const QString& v) const { setChildText("slurmmem", v); }
  void setSlurmcpus(const QString& v) const { setChildText("slurmcpus", v); }
  void setSlurmaccount(const QString& v) const { setChildText("slurmaccount", v); }
  void setSlurmparallel(const QString& v) const { setChildText("slurmparallel", v); }
  void setFontgr(int v) const;

  // Only the exact lower-case "true" is true.
  static bool isTrue(const QString& text) { return text == QLatin1String("true"); }
  static QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

 private:
  QString childText(const char* name) const;
  void setChildText(const char* name, const QString& value) const;

  mutable pugi::xml_node n_;  // a handle: const does not freeze the tree
};
