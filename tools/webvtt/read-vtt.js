#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Parses WebVTT files by the W3C parsing rules (webvtt-parser, installed by
// tools/setup.sh) and prints one JSON line per file: the cues read, with their text as a
// player gets it, and every error the parser reports.
"use strict";
const fs = require("fs");
const path = require("path");
const { WebVTTParser } = require(path.join(__dirname, "node_modules", "webvtt-parser"));
// Every character reference HTML knows, as the W3C rules decode them.
const entities = require(path.join(__dirname, "node_modules", "webvtt-parser", "html-entities.json"));

const textOf = (node) =>
  node.type === "text" ? node.value : (node.children || []).map(textOf).join("");
for (const file of process.argv.slice(2)) {
  const input = fs.readFileSync(file, "utf8").replace(/^\uFEFF/, "");
  const tree = new WebVTTParser(entities).parse(input, "metadata");
  process.stdout.write(
    JSON.stringify({
      file,
      cues: tree.cues.map((c) => ({ start: c.startTime, end: c.endTime, text: textOf(c.tree) })),
      errors: tree.errors.map((e) => `line ${e.line}: ${e.message}`),
    }) + "\n"
  );
}
