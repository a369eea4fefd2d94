// Prints the text on the X clipboard, as another program put it there (a message box copies
// its caption and text with Ctrl+C): how a scenario reads what a box shows.
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    return text.isEmpty() ? 1 : 0;
}
