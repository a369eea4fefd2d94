/*
 * Runs a modal save dialog and turns its answer into a path and a format. The filter chosen sets
 * the default suffix while the dialog is open, and FormatOf settles the format from the final name
 * once it is accepted.
 */
#include "ui/qt/export_file_dialog_qt.h"

#include "platform/open_loop.h"
#include "platform/program_end.h"

#include <QFileDialog>
#include <QFileInfo>

namespace ui::qt {

namespace {
const QString kCsvFilter = QStringLiteral("CSV (*.csv)");
const QString kJsonFilter = QStringLiteral("JSON (*.json)");

// The extension wins over the filter: "a.JSON" under the CSV filter gives Json, "a.txt" under the
// JSON filter gives Json too.
ExportFormat FormatOf(const QString& path, const QString& filter) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("json")) return ExportFormat::Json;
    if (extension == QLatin1String("csv")) return ExportFormat::Csv;
    return filter == kJsonFilter ? ExportFormat::Json : ExportFormat::Csv;
}
}  // namespace

std::optional<ExportChoice> AskExportFileQt(QWidget* owner) {
    if (platform::IsEnding()) return std::nullopt;
    QFileDialog dialog(owner, QStringLiteral("Save list as"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kCsvFilter, kJsonFilter});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == kJsonFilter ? QStringLiteral("json") : QStringLiteral("csv"));
    });
    // Rejecting the dialog from outside ends exec() below, which then counts as a cancel.
    const platform::OpenLoop open([&dialog] { dialog.reject(); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    return ExportChoice{path.toLocal8Bit().toStdString(), FormatOf(path, dialog.selectedNameFilter())};
}

}  // namespace ui::qt
