// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Slurm cluster of this one machine for the length of a test: munged, slurmctld and
// slurmd started with their state, spool, socket and logs in a temporary folder, stopped
// by their process ids at the end. `skipped` says why it could not start.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Runs a one-node Slurm cluster for as long as the object lives. The constructor takes a
// machine-wide lock, checks for root and the tools, writes a munge key and slurm.conf into `dir`,
// starts munged, slurmctld and slurmd in that order and polls sinfo until the node is idle. A
// missing requirement or a failed start sets `skipped` and ends the constructor early, so a caller
// looks at `skipped` before using the cluster. Client commands find the daemons through
// environment(), and the destructor stops whatever left a pid file.
class SlurmCluster {
 public:
  SlurmCluster() {
    // One cluster on this machine at a time: its node has the machine's name.
    lock_ = ::open("/tmp/velomar-slurm-test.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    // Blocks until the holder lets go. The lock belongs to the open file, so a second SlurmCluster
    // in the same process would wait for the first one too.
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    if (::geteuid() != 0) {
      skipped = QStringLiteral("the Slurm daemons of the test run as root");
      return;
    }
    for (const char* tool : {"munged", "slurmctld", "slurmd", "sbatch", "squeue", "sinfo"})
      if (QStandardPaths::findExecutable(QLatin1String(tool), {"/usr/sbin", "/usr/bin", "/sbin"}).isEmpty()) {
        skipped = QStringLiteral("%1 is not installed (Debian packages slurm-wlm and munge)")
                      .arg(QLatin1String(tool));
        return;
      }
    const QString d = dir.path();
    QDir().mkpath(d + "/state");
    QDir().mkpath(d + "/spool");
    QDir().mkpath(d + "/munge");
    QFile key(d + "/munge/key");
    key.open(QIODevice::WriteOnly);
    QByteArray bytes(1024, '\0');
    for (char& b : bytes) b = char(QRandomGenerator::global()->bounded(256));
    key.write(bytes);
    key.close();
    key.setPermissions(QFile::ReadOwner);
    // The process id picks an even port and its odd neighbour, between 20000 and 39999: id 12345
    // gives 2345 * 2, so 24690 for slurmctld and 24691 for slurmd.
    const int port = 20000 + int(::getpid() % 10000) * 2;
    const QString host = QSysInfo::machineHostName().section('.', 0, 0);
    conf = d + "/slurm.conf";
    QFile c(conf);
    c.open(QIODevice::WriteOnly);
    c.write(QStringLiteral("ClusterName=velomartest\nSlurmctldHost=%1\nSlurmUser=root\nSlurmdUser=root\n"
                           "AuthType=auth/munge\nAuthInfo=socket=%2/munge/sock\n"
                           "StateSaveLocation=%2/state\nSlurmdSpoolDir=%2/spool\n"
                           "SlurmctldPidFile=%2/slurmctld.pid\nSlurmdPidFile=%2/slurmd.pid\n"
                           "SlurmctldPort=%3\nSlurmdPort=%4\nProctrackType=proctrack/linuxproc\n"
                           "TaskPlugin=task/none\nJobAcctGatherType=jobacct_gather/none\n"
                           "SchedulerType=sched/backfill\nSelectType=select/cons_tres\n"
                           "SelectTypeParameters=CR_Core\nReturnToService=2\nMpiDefault=none\n"
                           "JobCompType=jobcomp/none\nAccountingStorageType=accounting_storage/none\n"
                           "SlurmctldLogFile=%2/slurmctld.log\nSlurmdLogFile=%2/slurmd.log\n"
                           "NodeName=%1 CPUs=2 State=UNKNOWN\n"
                           "PartitionName=debug Nodes=%1 Default=YES MaxTime=INFINITE State=UP\n")
                .arg(host, d)
                .arg(port)
                .arg(port + 1)
                .toUtf8());
    c.close();
    // munged comes first because both Slurm daemons authenticate over its socket. The || chain
    // stops at the first failure, and start() has then filled `skipped`.
    if (!start("munged", {"--socket=" + d + "/munge/sock", "--key-file=" + d + "/munge/key",
                          "--pid-file=" + d + "/munge/pid", "--log-file=" + d + "/munge/log",
                          "--seed-file=" + d + "/munge/seed", "--force"}) ||
        !start("slurmctld", {"-f", conf}) || !start("slurmd", {"-f", conf})) {
      return;
    }
    // Ready when the node takes work.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
      QProcess p;
      p.setProcessEnvironment(environment());
      p.start("sinfo", {"-h", "-o", "%T"});
      p.waitForFinished(10000);
      if (p.readAllStandardOutput().trimmed() == "idle") return;
      QThread::msleep(300);
    }
    // The end of slurmd's log goes into the message because the temporary folder is gone after the
    // test.
    skipped =
        QStringLiteral("the node did not become idle: ") + QString::fromUtf8(log("slurmd.log").right(400));
  }

  // Also runs after a partial start: a daemon without a pid file is passed over. slurmd stops
  // before slurmctld, and munged last, since the others authenticate through it.
  ~SlurmCluster() {
    for (const char* pid : {"slurmd.pid", "slurmctld.pid", "munge/pid"}) {
      QFile f(dir.filePath(QLatin1String(pid)));
      if (!f.open(QIODevice::ReadOnly)) continue;
      const pid_t p = pid_t(f.readAll().trimmed().toLongLong());
      // An empty or unreadable number parses as 0, and kill() with 0 or a negative id would signal
      // whole process groups.
      if (p <= 0) continue;
      ::kill(p, SIGTERM);
      // Signal 0 only asks whether the process exists. The wait ends after at most 100 * 50 ms, 5
      // seconds per daemon.
      for (int i = 0; i < 100 && ::kill(p, 0) == 0; ++i) QThread::msleep(50);
    }
    if (lock_ >= 0) ::close(lock_);
  }

  QProcessEnvironment environment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const {
    env.insert("SLURM_CONF", conf);
    return env;
  }
  QByteArray log(const char* name) const {
    QFile f(dir.filePath(QLatin1String(name)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

  // Removed by its own destructor, which runs after the body of ~SlurmCluster has stopped the
  // daemons writing here.
  QTemporaryDir dir;
  QString conf;
  QString skipped;

 private:
  int lock_ = -1;
  bool start(const char* program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStandardPaths::findExecutable(QLatin1String(program), {"/usr/sbin", "/usr/bin", "/sbin"}), args);
    // Each daemonizes: the started process ends once the daemon runs.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
      skipped = QStringLiteral("%1 did not start: %2")
                    .arg(QLatin1String(program), QString::fromUtf8(p.readAllStandardError().trimmed()));
      return false;
    }
    return true;
  }
};
