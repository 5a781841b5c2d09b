// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QStringView>
#include <QtGlobal>
#include <cstring>
#include <functional>

// Bytes appended to a QByteArray through a pointer: the tier exports write hundreds of
// MB, and QByteArray's own append costs several times the bytes it copies. Room is made
// in steps; the array gets its size when the writer is done.
class ByteWriter {
 public:
  // Starts after what out holds, with room for about expected bytes more. prefault: touch
  // that room first, on two cores, when it is large.
  explicit ByteWriter(QByteArray& out, qsizetype expected = 0, bool prefault = true);
  ~ByteWriter();
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;

  void bytes(const char* s, qsizetype n) {
    std::memcpy(room(n), s, size_t(n));
    p_ += n;
  }
  template <size_t N>
  ByteWriter& operator<<(const char (&s)[N]) {
    bytes(s, qsizetype(N - 1));
    return *this;
  }
  ByteWriter& operator<<(char c) {
    *room(1) = c;
    ++p_;
    return *this;
  }
  ByteWriter& operator<<(const QByteArray& b) {
    bytes(b.constData(), b.size());
    return *this;
  }
  // A string of unknown length.
  void text(const char* s) { bytes(s, qsizetype(std::strlen(s))); }
  // A whole number in decimal.
  void number(qint64 n);
  // Seconds with ms: 1500 gives "1.500".
  void seconds(qint64 ms);
  // text as UTF-8, where escape gives a replacement for an ASCII character (nullptr: the
  // character itself); a surrogate without its other half becomes U+FFFD.
  using AsciiEscape = const char* (*)(char c);
  void utf8(QStringView text, AsciiEscape escape);

  // The items [begin, end) of n that one call of a render writes. What sits at a place
  // between items (an opening or a closing at place k, 0 <= k <= n) is written by the call
  // that holds k, so that it is written once however the items are divided.
  struct Items {
    size_t begin;
    size_t end;
    size_t n;
    bool holds(size_t k) const { return k >= begin && (k < end || (end == n && k == n)); }
  };
  // render(writer, items) written in order on two cores: the items [0, split) into this
  // writer, [split, n) on another core into a buffer of its own (room for about
  // secondBytes), appended once both are done; with an empty part, in one call here.
  using RenderItems = std::function<void(ByteWriter&, const Items&)>;
  void inOrderOnTwoCores(size_t n, size_t split, qsizetype secondBytes, const RenderItems& render);

 private:
  char* room(qsizetype n) {
    if (end_ - p_ < n) grow(n);
    return p_;
  }
  void grow(qsizetype n);

  QByteArray& out_;
  char* p_ = nullptr;
  char* end_ = nullptr;
  AsciiEscape escaped_ = nullptr;  // the escape replacement_ holds
  const char* replacement_[0x80] = {};
};
