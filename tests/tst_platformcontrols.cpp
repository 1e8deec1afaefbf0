// Controls of the platform layer that the colour lab added: the speed
// button, the mouse and pointer of an image, the embedded-document stand-in
// and the seeding of the standard generator; where the focus goes when a
// control is disabled.
#include "Application.h"
#include "Buttons.h"
#include "Controls.h"
#include "Forms.h"
#include "Image.h"
#include "KeepAtRightEnd.h"
#include "OleContainer.h"
#include "ShownPart.h"
#include "StdRandom.h"
#include "TrackBar.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QWindow>

#include <cstdlib>
#include <ctime>

class tst_PlatformControls : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        errors.clear();
        Application()->SetErrorBox([this](const QString &m) { errors << m; });
    }
    void speedButtonClicks();
    void imageMouseInPictureCoordinates_data();
    void imageMouseInPictureCoordinates();
    void imageCursor();
    void oleContainerPlaceholder();
    void randSeededFromTime();
    void fixedBorderHoldsTheSize_data();
    void fixedBorderHoldsTheSize();
    void frameFitsIntoTheScreen_data();
    void frameFitsIntoTheScreen();
    void disabledControlLeavesFocusToItsForm_data();
    void disabledControlLeavesFocusToItsForm();
    void pageFigures_data();
    void pageFigures();
    void pageShownBeforeItIsLaidOutWhole_data();
    void pageShownBeforeItIsLaidOutWhole();
    void formFontsTakeTheSubstitutesFace_data();
    void formFontsTakeTheSubstitutesFace();
    void keptAtTheRightEnd_data();
    void keptAtTheRightEnd();
    void shownPart_data();
    void shownPart();
    void keptAtTheRightEndInSight();

private:
    QStringList errors;
};

void tst_PlatformControls::speedButtonClicks()
{
    TSpeedButton button;
    button.SetCaption(QStringLiteral("Новый цвет"));
    button.setGeometry(8, 24, 225, 25);
    int clicks = 0;
    button.OnClick = [&](TObject *sender) {
        QCOMPARE(sender, &button);
        if (++clicks == 2)
            throw EConvertError(QStringLiteral("'q' is not a valid integer value"));
    };
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    // A failing handler run by a click is shown, and the program goes on.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(errors, QStringList{"'q' is not a valid integer value"});
    // Run by code, the handler's error goes to the code.
    clicks = 1;
    QVERIFY_THROWS_EXCEPTION(EConvertError, button.Click());
    QCOMPARE(button.Caption(), QStringLiteral("Новый цвет"));
    // Raised unless made flat: a flat button looks like a plain caption.
    QVERIFY(!button.Flat());
    button.SetFlat(true);
    QVERIFY(button.autoRaise());
}

void tst_PlatformControls::imageMouseInPictureCoordinates_data()
{
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("picture");
    QTest::newRow("top-left picture") << false << QPoint(30, 40) << QPoint(30, 40);
    // A 100 x 60 picture centred in 300 x 200 starts at (100, 70).
    QTest::newRow("centred picture") << true << QPoint(130, 80) << QPoint(30, 10);
}

void tst_PlatformControls::imageMouseInPictureCoordinates()
{
    QFETCH(bool, centre);
    QFETCH(QPoint, at);
    QFETCH(QPoint, picture);
    TImage image;
    image.resize(300, 200);
    image.Picture().SetSize(100, 60);
    image.Center = centre;
    QList<QList<int>> downs, moves;
    image.OnMouseDown = [&](TObject *, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        downs << QList<int>{int(b), x, y};
        throw Exception(QStringLiteral("down"));
    };
    image.OnMouseMove = [&](TObject *, Qt::MouseButtons b, Qt::KeyboardModifiers, int x, int y) {
        moves << QList<int>{int(b), x, y};
    };
    QMouseEvent press(QEvent::MouseButtonPress, at, image.mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&image, &press);
    // Moving with the left button held, then with none.
    QMouseEvent drag(QEvent::MouseMove, at, image.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&image, &drag);
    // Moves without a button reach the image once the pointer has entered it.
    QEnterEvent enter(at, at, image.mapToGlobal(at));
    QCoreApplication::sendEvent(&image, &enter);
    QMouseEvent hover(QEvent::MouseMove, at, image.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&image, &hover);
    QCOMPARE(downs, (QList<QList<int>>{{int(Qt::RightButton), picture.x(), picture.y()}}));
    QCOMPARE(moves, (QList<QList<int>>{{int(Qt::LeftButton), picture.x(), picture.y()},
                                       {int(Qt::NoButton), picture.x(), picture.y()}}));
    // The handler's error went to the error box through the dispatcher.
    QCOMPARE(errors, QStringList{"down"});
}

void tst_PlatformControls::imageCursor()
{
    TImage image;
    QCOMPARE(image.Cursor(), crDefault);
    QCOMPARE(image.cursor().shape(), Qt::ArrowCursor);
    image.SetCursor(crCross);
    QCOMPARE(image.Cursor(), crCross);
    QCOMPARE(image.cursor().shape(), Qt::CrossCursor);
    image.SetCursor(crDefault);
    QCOMPARE(image.cursor().shape(), Qt::ArrowCursor);
}

void tst_PlatformControls::oleContainerPlaceholder()
{
    TOleContainer container;
    container.resize(200, 100);
    QCOMPARE(container.Caption(), QStringLiteral("OleContainer"));
    QVERIFY(container.ManualActivation());
    QVERIFY(!container.Active());
    // Drawn as a white sheet, with the caption in the middle.
    const QImage shot = container.grab().toImage();
    QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::white));
    bool dark = false;
    for (int x = 60; x < 140 && !dark; ++x)
        dark = qGray(shot.pixel(x, 50)) < 100;
    QVERIFY(dark);
}

void tst_PlatformControls::randSeededFromTime()
{
    const auto before = unsigned(std::time(nullptr));
    const unsigned seed = SeedRandFromTime();
    QVERIFY(seed >= before && seed <= unsigned(std::time(nullptr)));
    const int first = std::rand();
    std::srand(seed);
    QCOMPARE(std::rand(), first);
}

void tst_PlatformControls::disabledControlLeavesFocusToItsForm_data()
{
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("the focused bar") << "first"
                                     << "none";
    QTest::newRow("the box holding it") << "box"
                                        << "none";
    QTest::newRow("another bar") << "second"
                                 << "first";
}

// A form with two bars in a box and one after it: the focus of a disabled
// control goes to no other control, so the keys that follow move nothing.
void tst_PlatformControls::disabledControlLeavesFocusToItsForm()
{
    QFETCH(QString, disabled);
    QFETCH(QString, focusAfter);
    TForm form;
    form.resize(300, 200);
    auto *box = new TGroupBox(QStringLiteral("Опции"), &form);
    box->setGeometry(0, 0, 300, 100);
    auto *first = new TTrackBar(box);
    first->setGeometry(8, 20, 200, 30);
    auto *second = new TTrackBar(box);
    second->setGeometry(8, 60, 200, 30);
    auto *third = new TTrackBar(&form);
    third->setGeometry(8, 120, 200, 30);
    const QHash<QString, QWidget *> named{{QStringLiteral("first"), first},
                                          {QStringLiteral("second"), second},
                                          {QStringLiteral("box"), box},
                                          {QStringLiteral("none"), nullptr}};
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    QCOMPARE(QApplication::focusWidget(), first);

    SetEnabled(named[disabled], false);
    QCOMPARE(QApplication::focusWidget(), named[focusAfter]);
    QVERIFY(form.isActiveWindow());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form.windowHandle(), Qt::Key_PageDown);
    QCOMPARE(second->Position(), 0);
    QCOMPARE(third->Position(), 0);
    QCOMPARE(first->Position(), focusAfter == QLatin1String("first") ? 3 * first->PageSize() : 0);
    // Enabled again, a control does not take the focus back by itself.
    SetEnabled(named[disabled], true);
    QCOMPARE(QApplication::focusWidget(), named[focusAfter]);
}

void tst_PlatformControls::fixedBorderHoldsTheSize_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("single") << int(bsSingle) << false << true;
    QTest::newRow("single, opened maximized") << int(bsSingle) << true << true;
    QTest::newRow("sizeable") << int(bsSizeable) << false << false;
    QTest::newRow("none") << int(bsNoneBorder) << false << false;
}

// A window with the single border keeps the size it is shown with, or the
// one it opens maximized at: its limits say so to the window manager, and
// the edges cannot be dragged.
void tst_PlatformControls::fixedBorderHoldsTheSize()
{
    QFETCH(int, style);
    QFETCH(bool, maximized);
    QFETCH(bool, fixed);
    TForm form;
    form.SetBorderStyle(TFormBorderStyle(style));
    SetBounds(&form, 253, 105, 767, 542);
    if (maximized)
        form.showMaximized();
    else
        form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (maximized)
        QTRY_COMPARE(form.frameGeometry().size(), form.screen()->availableGeometry().size());
    const QSize shown = maximized ? form.size() : QSize(767, 542);
    QCOMPARE(form.size(), shown);
    QCOMPARE(form.minimumSize() == shown, fixed);
    QCOMPARE(form.maximumSize() == shown, fixed);
    // What a drag on an edge asks for.
    form.windowHandle()->resize(700, 500);
    QTRY_COMPARE(form.size(), fixed ? shown : QSize(700, 500));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint) || !fixed);
}

namespace {
// A widget that asks for a set size, as a button asks for its caption's.
class SizedWidget : public QWidget
{
public:
    using QWidget::QWidget;
    QSize Hint;
    QSize sizeHint() const override { return Hint; }
};
} // namespace

void tst_PlatformControls::keptAtTheRightEnd_data()
{
    // The host resized, then the widget's hint changed: where it stands after each.
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QSize>("host");
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<QSize>("hostAfter");
    QTest::addColumn<QRect>("placedAfter");
    QTest::addColumn<QSize>("hintAfter");
    QTest::addColumn<QRect>("placedLast");
    QTest::newRow("caption row: at the top, 10 from the end")
        << 10 << false << QSize(600, 140) << QSize(300, 16) << QRect(290, 0, 300, 16)
        << QSize(800, 140) << QRect(490, 0, 300, 16) << QSize(320, 18) << QRect(470, 0, 320, 18);
    QTest::newRow("note line: centred, 2 from the end")
        << 2 << true << QSize(700, 30) << QSize(150, 24) << QRect(548, 3, 150, 24) << QSize(500, 30)
        << QRect(348, 3, 150, 24) << QSize(180, 26) << QRect(318, 2, 180, 26);
    QTest::newRow("centred on an odd remainder: the spare line below")
        << 2 << true << QSize(300, 25) << QSize(80, 20) << QRect(218, 2, 80, 20) << QSize(300, 40)
        << QRect(218, 10, 80, 20) << QSize(80, 21) << QRect(218, 9, 80, 21);
}

void tst_PlatformControls::keptAtTheRightEnd()
{
    QFETCH(int, gap);
    QFETCH(bool, centred);
    QFETCH(QSize, host);
    QFETCH(QSize, hint);
    QFETCH(QRect, placed);
    QFETCH(QSize, hostAfter);
    QFETCH(QRect, placedAfter);
    QFETCH(QSize, hintAfter);
    QFETCH(QRect, placedLast);
    QWidget window;
    auto *line = new QWidget(&window);
    line->resize(host);
    auto *widget = new SizedWidget(line);
    widget->Hint = hint;
    KeepAtRightEnd(widget, line, gap, centred ? Qt::AlignVCenter : Qt::AlignTop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(widget->geometry(), placed);
    line->resize(hostAfter);
    QCOMPARE(widget->geometry(), placedAfter);
    // A longer caption: the host lays out anew and the widget stays whole at the end.
    widget->Hint = hintAfter;
    widget->updateGeometry();
    QTRY_COMPARE(widget->geometry(), placedLast);
}

void tst_PlatformControls::shownPart_data()
{
    QTest::addColumn<QRect>("control"); // on the page
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("scrollX");
    QTest::addColumn<QRect>("shown"); // in the control's coordinates
    const QRect line(0, 300, 900, 20);
    QTest::newRow("the view holds the page")
        << QRect(0, 300, 800, 20) << 800 << 800 << 0 << QRect(0, 0, 800, 20);
    QTest::newRow("a view wider than the page")
        << QRect(0, 300, 600, 20) << 600 << 700 << 0 << QRect(0, 0, 600, 20);
    QTest::newRow("page-wide line, at the left end")
        << line << 900 << 560 << 0 << QRect(0, 0, 560, 20);
    QTest::newRow("page-wide line, scrolled 200")
        << line << 900 << 560 << 200 << QRect(200, 0, 560, 20);
    QTest::newRow("page-wide line, at the right end")
        << line << 900 << 560 << 340 << QRect(340, 0, 560, 20);
    QTest::newRow("scrolled past the right end")
        << line << 900 << 560 << 1000 << QRect(340, 0, 560, 20);
    QTest::newRow("scrolled before the left end")
        << line << 900 << 560 << -50 << QRect(0, 0, 560, 20);
    // A task's text in its box: 2 pixels in from the page's edges.
    QTest::newRow("text in a box, at the left end")
        << QRect(2, 400, 896, 59) << 900 << 560 << 0 << QRect(0, 0, 558, 59);
    QTest::newRow("text in a box, at the right end")
        << QRect(2, 400, 896, 59) << 900 << 560 << 340 << QRect(338, 0, 558, 59);
    QTest::newRow("a control partly in sight at the left")
        << QRect(100, 0, 300, 20) << 900 << 560 << 300 << QRect(200, 0, 100, 20);
    QTest::newRow("a control partly in sight at the right")
        << QRect(500, 0, 300, 20) << 900 << 560 << 0 << QRect(0, 0, 60, 20);
    QTest::newRow("a control out of sight: whole")
        << QRect(600, 0, 100, 20) << 900 << 560 << 0 << QRect(0, 0, 100, 20);
}

void tst_PlatformControls::shownPart()
{
    QFETCH(QRect, control);
    QFETCH(int, pageWidth);
    QFETCH(int, viewWidth);
    QFETCH(int, scrollX);
    QFETCH(QRect, shown);
    QCOMPARE(ShownPart(control, pageWidth, viewWidth, scrollX), shown);
}

void tst_PlatformControls::keptAtTheRightEndInSight()
{
    // A line across a 900-pixel page in a 560-pixel view, its button at the
    // right end of the part in sight, following the view as it scrolls; a
    // box's hint kept at the box's own end stays there.
    QScrollArea view;
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(560, 200);
    auto *page = new QWidget;
    page->resize(900, 200);
    view.setWidget(page);
    auto *line = new QWidget(page);
    line->setGeometry(0, 100, 900, 30);
    auto *button = new SizedWidget(line);
    button->Hint = QSize(150, 24);
    KeepAtRightEnd(button, line, 2, Qt::AlignVCenter, RightEnd::InSight);
    auto *box = new QWidget(page);
    box->setGeometry(0, 0, 900, 60);
    auto *hint = new SizedWidget(box);
    hint->Hint = QSize(300, 16);
    KeepAtRightEnd(hint, box, 10, Qt::AlignTop);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(button->geometry(), QRect(408, 3, 150, 24));
    QCOMPARE(hint->geometry(), QRect(590, 0, 300, 16));
    view.horizontalScrollBar()->setValue(200);
    QCOMPARE(button->geometry(), QRect(608, 3, 150, 24));
    view.horizontalScrollBar()->setValue(340);
    QCOMPARE(button->geometry(), QRect(748, 3, 150, 24));
    QCOMPARE(hint->geometry(), QRect(590, 0, 300, 16));
    // The view and the page made wider than the line was: the whole line in
    // sight, its own end.
    view.resize(1000, 200);
    page->resize(1000, 200);
    line->resize(1000, 30);
    QTRY_COMPARE(button->geometry(), QRect(848, 3, 150, 24));
}

QTEST_MAIN(tst_PlatformControls)
void tst_PlatformControls::frameFitsIntoTheScreen_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("fitted");
    const QMargins openbox(1, 20, 1, 1);
    // The screen's free area is 1024 x 768 at the origin in every row.
    QTest::newRow("maximize refused: title above the top")
        << QRect(0, 0, 1024, 749) << openbox << QRect(1, 20, 1022, 747);
    QTest::newRow("client over the whole area")
        << QRect(0, 0, 1024, 768) << openbox << QRect(1, 20, 1022, 747);
    QTest::newRow("frame inside: left alone")
        << QRect(100, 100, 767, 542) << openbox << QRect(100, 100, 767, 542);
    QTest::newRow("past the right edge: moved in, size kept")
        << QRect(400, 100, 767, 542) << openbox << QRect(256, 100, 767, 542);
    QTest::newRow("no frame, whole area: left alone")
        << QRect(0, 0, 1024, 768) << QMargins() << QRect(0, 0, 1024, 768);
}

void tst_PlatformControls::frameFitsIntoTheScreen()
{
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, fitted);
    QCOMPARE(FitFrameInto(client, frame, QRect(0, 0, 1024, 768)), fitted);
}

void tst_PlatformControls::pageFigures_data()
{
    QTest::addColumn<QString>("file");
    // Read by the programs' own BMP reader into a pixmap as the page loads,
    // rather than handed over as the file's bytes for Qt to decode.
    QTest::addColumn<bool>("decodedOnLoad");
    QTest::newRow("BMP") << QStringLiteral("figure.bmp") << true;
    QTest::newRow("BMP, capitals") << QStringLiteral("FIGURE.BMP") << true;
    QTest::newRow("BMP in a folder") << QStringLiteral("Data1_files/figure.bmp") << true;
    QTest::newRow("PNG") << QStringLiteral("figure.png") << false;
}

void tst_PlatformControls::pageFigures()
{
    QFETCH(QString, file);
    QFETCH(bool, decodedOnLoad);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage picture(13, 7, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 19, y * 36, (x * y * 7) % 256));
    QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(file)).path()));
    QVERIFY(picture.save(dir.filePath(file), QFileInfo(file).suffix().toLower().toLatin1()));
    QFile page(dir.filePath(QStringLiteral("page.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(
        QStringLiteral("<html><body><p>Рис.<img src=\"%1\"></p></body></html>").arg(file).toUtf8());
    page.close();

    TWebBrowser browser;
    browser.resize(300, 200);
    browser.Navigate(page.fileName());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    const QVariant loaded = browser.loadResource(QTextDocument::ImageResource, QUrl(file));
    QCOMPARE(loaded.userType() == QMetaType::QPixmap, decodedOnLoad);
    // What the page shows: the document keeps the figure it drew as a pixmap.
    const QVariant figure = browser.document()->resource(QTextDocument::ImageResource, QUrl(file));
    QCOMPARE(figure.userType(), QMetaType::QPixmap);
    const QImage shown = figure.value<QPixmap>().toImage();
    QCOMPARE(shown.size(), picture.size());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), picture);
}

void tst_PlatformControls::pageShownBeforeItIsLaidOutWhole_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("tableEvery");
    QTest::newRow("a view within the first step") << QSize(420, 260) << 0;
    QTest::newRow("a view taller than the first step") << QSize(420, 1200) << 0;
    // Tables held whole below the shown part still take their borders' height.
    QTest::newRow("held tables") << QSize(420, 1200) << 4;
}

void tst_PlatformControls::pageShownBeforeItIsLaidOutWhole()
{
    // A page loaded before its control is shown: its first paint must show
    // what the page laid out whole shows, and the rest must follow. A table
    // reaches across the point where the held part would start.
    QFETCH(QSize, view);
    QFETCH(int, tableEvery);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString html = QStringLiteral("<html><body><h1>Заголовок</h1>");
    const QString words = QStringLiteral("Строка развертки проходит экран слева направо. ");
    for (int i = 0; i < 60; ++i) {
        html += QStringLiteral("<p>%1. %2%2</p>").arg(i).arg(words);
        if (i == 18 || (tableEvery && i % tableEvery == 0)) {
            html += QStringLiteral("<table border=\"1\">");
            for (int row = 0; row < 12; ++row)
                html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(row).arg(words);
            html += QStringLiteral("</table>");
        }
    }
    html += QStringLiteral("</body></html>");
    QFile page(dir.filePath(QStringLiteral("page.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(html.toUtf8());
    page.close();

    // The reference: loaded while shown, laid out as Qt lays a page out.
    TWebBrowser whole;
    whole.resize(view);
    whole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    whole.Navigate(page.fileName());
    QCOMPARE(whole.HeldFrom(), -1);
    QVERIFY(whole.document()->size().height() > 2 * view.height());

    TWebBrowser held;
    held.resize(view);
    held.Navigate(page.fileName());
    QCOMPARE(held.HeldFrom(), 0);
    QVERIFY(held.document()->toPlainText().contains(QStringLiteral("59. ")));

    // The first paint: what the view shows, and no more than a step past it.
    const QImage reference = whole.viewport()->grab().toImage();
    QCOMPARE(held.viewport()->grab().toImage(), reference);
    const int from = held.HeldFrom();
    QVERIFY(from > 0);
    const QTextBlock first = held.document()->findBlock(from);
    QCOMPARE(QTextCursor(first).currentFrame(), held.document()->rootFrame());
    QVERIFY(held.document()->size().height() < whole.document()->size().height());
    held.show();
    QVERIFY(QTest::qWaitForWindowExposed(&held));
    QTRY_COMPARE(held.HeldFrom(), -1);
    QCOMPARE(held.document()->size(), whole.document()->size());
    held.verticalScrollBar()->setValue(held.verticalScrollBar()->maximum());
    whole.verticalScrollBar()->setValue(whole.verticalScrollBar()->maximum());
    QCOMPARE(held.viewport()->grab().toImage(), whole.viewport()->grab().toImage());
    QCOMPARE(errors, QStringList());
}

#include "tst_platformcontrols.moc"

void tst_PlatformControls::formFontsTakeTheSubstitutesFace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("form font") << QStringLiteral("MS Sans Serif") << false << false;
    QTest::newRow("form font, bold") << QStringLiteral("MS Sans Serif") << true << false;
    QTest::newRow("form font, italic") << QStringLiteral("MS Sans Serif") << false << true;
    QTest::newRow("serif") << QStringLiteral("MS Serif") << false << false;
    QTest::newRow("installed family") << QStringLiteral("DejaVu Sans") << true << false;
    QTest::newRow("unknown family") << QStringLiteral("No Such Family") << false << false;
}

// A form's font goes to the font database under the installed family it
// stands for; the face drawn is the one Qt's own substitution gives the name.
void tst_PlatformControls::formFontsTakeTheSubstitutesFace()
{
    QFETCH(QString, name);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    InstallFontSubstitutes();
    TFont font;
    font.SetName(name);
    font.SetBold(bold);
    font.SetItalic(italic);
    const QFont asked = font.ToQFont();
    QFont substituted(name);
    substituted.setPointSize(asked.pointSize());
    substituted.setBold(bold);
    substituted.setItalic(italic);
    const QFontInfo drawn(asked), expected(substituted);
    QCOMPARE(drawn.family(), expected.family());
    QCOMPARE(drawn.styleName(), expected.styleName());
    QCOMPARE(drawn.pixelSize(), expected.pixelSize());
    if (!QFont::substitutes(name).isEmpty())
        QVERIFY2(QFontDatabase::families().contains(asked.family()), qPrintable(asked.family()));
}
