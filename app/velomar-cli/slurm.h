// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <QTextStream>

// Handing a composed Slurm script to the cluster and following its job.
int runSubmit(const QStringList& args, QTextStream& out);
int runStatus(const QStringList& args, QTextStream& out);
int runCancel(const QStringList& args, QTextStream& out);

extern const char* const kSubmitUsage;
extern const char* const kStatusUsage;
extern const char* const kCancelUsage;
