#include "cli/OutputFiles.h"

#include <QSaveFile>
#include <cstdio>
#include <memory>

#include "cli/CliError.h"

namespace kelvane::cli {

void OutputFiles::Add(const QString& path, QByteArray content) {
    outputs_.push_back({path, std::move(content)});
}

void OutputFiles::WriteAll() {
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const Output& output : outputs_) {
        if (output.path == QLatin1String("-")) continue;
        auto file = std::make_unique<QSaveFile>(output.path);
        if (!file->open(QIODevice::WriteOnly) ||
            file->write(output.content) != output.content.size()) {
            const QString reason = file->errorString();
            for (auto& written : files)
                written->cancelWriting();
            throw CliError("cannot write " + output.path.toStdString() + ": " +
                           reason.toStdString());
        }
        files.push_back(std::move(file));
    }
    for (auto& file : files) {
        if (!file->commit()) {
            throw CliError("cannot write " + file->fileName().toStdString() + ": " +
                           file->errorString().toStdString());
        }
    }
    for (const Output& output : outputs_) {
        if (output.path != QLatin1String("-")) continue;
        std::fwrite(output.content.constData(), 1, static_cast<std::size_t>(output.content.size()),
                    stdout);
    }
    std::fflush(stdout);
}

}  // namespace kelvane::cli
