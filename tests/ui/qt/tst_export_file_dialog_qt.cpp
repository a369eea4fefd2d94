// Where to save the list, as the user answers the save dialog: the format from the name's
// extension, or else from the filter chosen, whose extension a bare name takes.

#include "ui/qt/export_file_dialog_qt.h"

#include "platform/program_end.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the dialog once it is open, as a user at the keyboard would.
void Answer(std::function<void(QFileDialog*)> answer) {
    QTimer::singleShot(0, [answer] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 5000));
        answer(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
    });
}

TEST(ExportFileDialog, FormatFromTheExtensionOrTheFilter) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QWidget owner;
    const struct {
        const char* name;
        bool jsonFilter;  // chosen with the keyboard in the type box
        const char* typed;
        const char* saved;
        ui::ExportFormat format;
    } cases[] = {
        {"bare_name_csv", false, "boards", "boards.csv", ui::ExportFormat::Csv},
        {"bare_name_json", true, "boards", "boards.json", ui::ExportFormat::Json},
        {"extension_wins_over_the_filter", false, "boards.json", "boards.json", ui::ExportFormat::Json},
        {"extension_in_capitals", true, "list.CSV", "list.CSV", ui::ExportFormat::Csv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->nameFilters(), (QStringList{"CSV (*.csv)", "JSON (*.json)"}));
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            if (c.jsonFilter) QTest::keyClick(dialog->findChild<QComboBox*>("fileTypeCombo"), Qt::Key_Down);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            // Set, not typed: typing a path opens the completer's popup.
            name->setText(folder.filePath(c.typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        const std::optional<ui::ExportChoice> choice = ui::qt::AskExportFileQt(&owner);
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->path, folder.filePath(c.saved).toStdString());
        EXPECT_EQ(choice->format, c.format);
    }
}

TEST(ExportFileDialog, CancelOrTheProgramsEndGivesNothing) {
    QWidget owner;
    Answer([](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(ui::qt::AskExportFileQt(&owner), std::nullopt);
    Answer([](QFileDialog*) { platform::EndEverythingOpen(); });
    EXPECT_EQ(ui::qt::AskExportFileQt(&owner), std::nullopt);
    EXPECT_EQ(ui::qt::AskExportFileQt(&owner), std::nullopt);  // ending: it does not open
    platform::ResetEndingForTesting();
}

}  // namespace
