#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace kelvane::cli {

// Outputs of one CLI run, written all or nothing: every file is written to a
// temporary beside its destination and renamed into place only when all of
// them were written; "-" means standard output, written after the files.
class OutputFiles {
  public:
    void Add(const QString& path, QByteArray content);
    // Throws CliError naming the first output that could not be written; no
    // file is left behind then.
    void WriteAll();

  private:
    struct Output {
        QString path;
        QByteArray content;
    };
    std::vector<Output> outputs_;
};

}  // namespace kelvane::cli
