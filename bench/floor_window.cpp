// The floor the labs' cost is measured against (bench/startup.sh and
// bench/motion_cpu.sh): a bare Qt Widgets program with the labs' two windows,
// the main window maximized on the primary display and a borderless window
// on the display to its right. Started with "motion", each window moves a
// 100 x 100 square on one 40 ms timer, erasing it at its last place, the way
// the motion page draws its object at 25 frames a second. Started with
// "page FILE", the main window shows that HTML page in a text browser beside
// the field, as the labs show their introduction at start.
#include "StartupProbe.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstring>

namespace {

class Field : public QWidget
{
public:
    using QWidget::QWidget;

    void step()
    {
        update(square());
        x_ += dx_;
        y_ += dy_;
        if (x_ < 0 || x_ > width() - 100)
            dx_ = -dx_;
        if (y_ < 0 || y_ > height() - 100)
            dy_ = -dy_;
        update(square());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        for (const QRect &r : event->region())
            p.fillRect(r, Qt::white);
        p.fillRect(square(), Qt::red);
    }

private:
    QRect square() const { return QRect(x_, y_, 100, 100); }
    int x_ = 0, y_ = 0, dx_ = 3, dy_ = 2;
};

} // namespace

int main(int argc, char *argv[])
{
    StartupMark("main");
    QApplication app(argc, argv);
    StartupMark("app");
    const bool motion = argc > 1 && std::strcmp(argv[1], "motion") == 0;
    const QRect primary = QGuiApplication::primaryScreen()->geometry();

    QWidget main;
    main.setWindowTitle(QStringLiteral("floor"));
    auto *mainField = new Field(&main);
    mainField->setGeometry(200, 0, 800, 500);
    QWidget tv(nullptr, Qt::FramelessWindowHint);
    auto *tvField = new Field(&tv);
    tvField->setGeometry(0, 0, 800, 600);

    if (argc > 2 && std::strcmp(argv[1], "page") == 0) {
        auto *page = new QTextBrowser(&main);
        page->setGeometry(200, 0, 800, 700);
        mainField->setGeometry(0, 0, 200, 500);
        page->setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])));
    }
    InstallStartupProbe(&main, &tv);
    main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    main.showMaximized();
    tv.setGeometry(primary.width(), 0, 800, 600);
    tv.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        mainField->step();
        tvField->step();
    });
    if (motion)
        timer.start(40);
    return app.exec();
}
