/*
 * Saves the view's picture or its data table to files the user picks through the host. Each
 * command asks the host for a path, completes a missing extension with WithExtension and hands the
 * bytes to Save, which shows the write error as a message and stays silent on success. The data
 * text comes from the plot view's offscreen canvas when a view exists, else from the instrument
 * state's curve table.
 */
#include "shell/ExportCommands.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/CurveData.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/OutputFile.h"
#include "core/PlotView.h"

namespace kelvane {

namespace {

// Case-insensitive suffix test: "RUN.CSV" ends with ".csv". The size check comes first so that
// text.end() minus end.size() stays inside the string, and each char goes through unsigned char
// because std::tolower is undefined for negative values.
bool EndsWithNoCase(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

void Save(const std::string& path, const std::string& bytes) {
    if (const WriteError error = WriteOutputFile(path, bytes)) host().ShowMessage(*error);
}

}  // namespace

std::string ShownDataText(bool csv) {
    // Without a plot view there is no canvas, so the curve table is formatted from the instrument
    // state alone.
    if (instrument.plotView == nullptr)
        return csv ? CurveDataCsv(instrument) : CurveDataText(instrument);
    const PlotCanvas& canvas = instrument.plotView->OffscreenCanvas();
    return csv ? DataCopyCsv(canvas, instrument) : DataCopyText(canvas, instrument);
}

std::string WithExtension(const std::string& path, const char* extension) {
    // With no '/', npos + 1 wraps to 0 and the whole path is searched; for "/tmp/a.b/out", name is
    // 9, no dot follows, so the extension is added, since dots in folder names don't count.
    const std::size_t name = path.find_last_of('/') + 1;  // 0 without a folder
    return path.find('.', name) == std::string::npos ? path + extension : path;
}

void SavePictureCommand() {
    // The picture is taken before the chooser opens; when there is none, no dialog is shown.
    const std::optional<std::string> picture = host().ViewPictureFile();
    if (!picture) return;
    if (const std::optional<std::string> path = host().ChooseSaveFile(kPictureFilter)) {
        Save(WithExtension(*path, ".png"), *picture);
    }
}

void SaveDataCommand() {
    const std::optional<std::string> chosen = host().ChooseSaveFile(kDataFilter);
    if (!chosen) return;
    const std::string path = WithExtension(*chosen, ".txt");
    // CSV is chosen after the extension is completed: "run" becomes "run.txt" and gets text,
    // "run.CSV" gets CSV.
    Save(path, ShownDataText(EndsWithNoCase(path, ".csv")));
}

}  // namespace kelvane
