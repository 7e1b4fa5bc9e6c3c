/*
 * Drives outside programs and compares what a window shows with a picture drawn in-process.
 * WaitForPicture calls its screenshot callback repeatedly and lets ScreenDifferences decide when
 * to stop. Running out of time is not reported, so the caller has to compare the returned image
 * itself.
 */
#include "EndToEnd.h"

#include "Unit1.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

QByteArray RunCommand(const QString& Program, const QStringList& Arguments, int TimeoutMs) {
    QProcess Process;
    Process.start(Program, Arguments);
    if (!Process.waitForFinished(TimeoutMs) || Process.exitCode() != 0) {
        // After a timeout the process is still running, so it is killed and waited for before its
        // error output is read.
        Process.kill();
        Process.waitForFinished();
        qWarning() << Program << Arguments << "failed:" << Process.readAllStandardError();
        return {};
    }
    return Process.readAllStandardOutput();
}

TReferenceWindow::TReferenceWindow() {
    Canvas.AddControlRect(FormLayout::ComboBox1Rect);
    Canvas.AddControlRect(FormLayout::Button1Rect);
    Canvas.PaintStaticText(TForm1::Label1Bounds(), TForm1::Label1Caption());
}

void TReferenceWindow::Disc(QPoint P, TColor Colour) {
    Canvas.Brush.Color = Colour;
    // For P = (100, 100) the corners passed are (85, 85) and (115, 115).
    Canvas.Ellipse(P.x() - 15, P.y() - 15, P.x() + 15, P.y() + 15);
}

int ScreenDifferences(const QImage& Shown, const QImage& Expected) {
    // A null image has size 0 x 0 and ends here too, so pixel() below stays within Shown. Expected
    // is not checked and must have the client area's size.
    if (Shown.size() != FormLayout::ClientSize) {
        return FormLayout::ClientSize.width() * FormLayout::ClientSize.height();
    }
    int Count = 0;
    for (int y = 0; y < FormLayout::ClientSize.height(); ++y) {
        for (int x = 0; x < FormLayout::ClientSize.width(); ++x) {
            if (!FormLayout::ComboBox1Rect.contains(x, y) &&
                !FormLayout::Button1Rect.contains(x, y) &&
                Shown.pixel(x, y) != Expected.pixel(x, y)) {
                ++Count;
            }
        }
    }
    return Count;
}

QImage WaitForPicture(const std::function<QImage()>& Screenshot, const QImage& Expected) {
    QImage Shown = Screenshot();
    // Fifty pauses of 100 ms make the five seconds; time spent inside Screenshot comes on top.
    for (int Try = 0; Try < 50 && (Shown.isNull() || ScreenDifferences(Shown, Expected) != 0);
         ++Try) {
        // Events go on meanwhile, so that the test's own processes are read from.
        QEventLoop Pause;
        QTimer::singleShot(100, &Pause, &QEventLoop::quit);
        Pause.exec();
        Shown = Screenshot();
    }
    return Shown;
}
