#include "platform/qt/ini_sections_qt.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>

namespace platform {

namespace {

// QSettings reads and writes only named files, so each use gets a scratch file of its own
// in a private temporary folder. A fresh name every time also keeps QSettings' cache of
// parsed files from answering for a file that changed within its clock's resolution.
class ScratchFile {
public:
    bool valid() const { return folder_.isValid(); }
    QString path() const { return folder_.filePath("settings.ini"); }

private:
    QTemporaryDir folder_;
};

std::string ToText(const QVariant& value) {
    // An unquoted comma makes QSettings read a list; a person who typed it meant the text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).toLocal8Bit().toStdString();
    return value.toString().toLocal8Bit().toStdString();
}

}  // namespace

Result<IniSections> ParseIni(const std::string& bytes) {
    ScratchFile scratch;
    if (!scratch.valid()) return Error{EIO};
    QFile file(scratch.path());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
        return Error{EIO};
    file.close();

    QSettings settings(scratch.path(), QSettings::IniFormat);
    IniSections sections;
    for (const QString& group : settings.childGroups()) {
        settings.beginGroup(group);
        IniValues values;
        for (const QString& key : settings.childKeys())
            values[key.toStdString()] = ToText(settings.value(key));
        settings.endGroup();
        if (!values.empty()) sections[group.toStdString()] = std::move(values);
    }
    return sections;
}

Result<std::string> FormatIni(const IniSections& sections) {
    ScratchFile scratch;
    if (!scratch.valid()) return Error{EIO};
    {
        QSettings settings(scratch.path(), QSettings::IniFormat);
        for (const auto& [section, values] : sections) {
            settings.beginGroup(QString::fromStdString(section));
            for (const auto& [name, text] : values)
                settings.setValue(QString::fromStdString(name),
                                  QString::fromLocal8Bit(text.data(),
                                                         static_cast<qsizetype>(text.size())));
            settings.endGroup();
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) return Error{EIO};
    }
    QFile file(scratch.path());
    if (sections.empty()) return std::string();
    if (!file.open(QIODevice::ReadOnly)) return Error{EIO};
    return file.readAll().toStdString();
}

}  // namespace platform
