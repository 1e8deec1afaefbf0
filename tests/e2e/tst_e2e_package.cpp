// The Debian package as a lab administrator installs it: made with CPack from
// this build, unpacked into a temporary root, checked for its files and its
// run-time dependencies, and the installed raster lab started through its
// launcher from another folder.

#include "../BuildTree.h"
#include "BarLayout.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a tool to its end and returns what it printed, so callers can search the text or show it
// when a check fails. The exit code goes out through the pointer, and a crashed tool gives -1, so
// that a crash never reads as success. An empty folder leaves the tool in the test's own current
// folder.
QString runTool(const QString &tool, const QStringList &args, const QString &folder = QString(),
                int *exitCode = nullptr)
{
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    // Error messages land in the returned text too, in the order they were printed, which makes
    // the log of a failed CPack run readable.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    p.waitForFinished(240000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

} // namespace

// The slots share one package: initTestCase builds and unpacks it, the others only read deb and
// root. The two launcher tests each start a desktop of their own, so neither depends on what the
// other left open.
class TestE2ePackage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this first and skips the other slots if it fails, so they may take deb and root
    // as set.
    void initTestCase()
    {
        QVERIFY(work.isValid());
        int code = -1;
        // CPack looks for its configuration in the current folder, hence the build folder as
        // working directory; -B sends the package to the temporary folder.
        const QString log = runTool(
            QStringLiteral(CPACK_COMMAND),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), work.path()},
            BuildDir(), &code);
        QVERIFY2(code == 0, qPrintable(log));
        // The rest of the file name is left open by the wildcard. Exactly one match is required
        // before front() is used.
        const QStringList debs = QDir(work.path()).entryList({QStringLiteral("tvlab_*.deb")});
        QCOMPARE(debs.size(), 1);
        deb = work.filePath(debs.front());
        root = work.filePath(QStringLiteral("root"));
        // Extraction alone: nothing is registered with the system and no maintainer scripts run,
        // so the test needs no root rights.
        runTool(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root}, QString(), &code);
        QCOMPARE(code, 0);
    }

    // Paths are relative to the unpacked root, hence no leading slash. Each program gives eight
    // rows, four of them icons; with the three raster pictures that makes 19.
    void holdsEveryFile_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *program : {"rasterbench", "chromabench"}) {
            const QString name = QLatin1String(program);
            QTest::addRow("%s launcher", program) << QStringLiteral("usr/bin/") + name;
            QTest::addRow("%s program", program) << QStringLiteral("usr/lib/tvlab/%1/%1").arg(name);
            QTest::addRow("%s introduction", program)
                << QStringLiteral("usr/lib/tvlab/%1/Data1.htm").arg(name);
            QTest::addRow("%s desktop entry", program)
                << QStringLiteral("usr/share/applications/tvlab-%1.desktop").arg(name);
            // One arg() call fills both places of %1, so size 48 gives the folder 48x48, and %2
            // takes the name.
            for (int size : {16, 32, 48, 256})
                QTest::addRow("%s icon %d", program, size)
                    << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/tvlab-%2.png")
                           .arg(size)
                           .arg(name);
        }
        // Cyrillic letters and spaces must survive packing; the launcher test below reads this
        // same path.
        QTest::newRow("raster test chart") << QStringLiteral(
            "usr/lib/tvlab/rasterbench/Изображения/Эксперемент 4/Испытательная таблица.bmp");
        QTest::newRow("raster object")
            << QStringLiteral("usr/lib/tvlab/rasterbench/Изображения/Эксперемент 1/Объект 1.bmp");
        QTest::newRow("raster figures")
            << QStringLiteral("usr/lib/tvlab/rasterbench/Data1_files/raster.bmp");
    }
    void holdsEveryFile()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(root + u'/' + path), qPrintable(path));
    }

    void holdsNothingOfTheBuild()
    {
        const QString list = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
        // The line break in ".a\n" ties the match to the end of a listed path, so only names
        // ending in .a count.
        for (const char *junk : {"CMakeFiles", "Makefile", ".a\n", "_autogen", "cmake_install"})
            QVERIFY2(!list.contains(QLatin1String(junk)), junk);
    }

    void dependsOnRunTimePackagesOnly()
    {
        const QString depends = runTool(QStringLiteral("dpkg-deb"),
                                        {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
        // Substrings, because an entry may carry a suffix or a version, as in "libqt6core6t64 (>=
        // 6.4)". The check after the loop compares whole entries instead, since
        // "fonts-liberation2" contains "fonts-liberation".
        for (const char *needed : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "qt6-qpa-plugins",
                                   "qt6-translations-l10n", "fonts-liberation2"})
            QVERIFY2(depends.contains(QLatin1String(needed)), needed);
        // The narrow sans that stands in for the form font.
        QVERIFY2(depends.split(QStringLiteral(", ")).contains(QStringLiteral("fonts-liberation")),
                 qPrintable(depends));
        QVERIFY2(!depends.contains(QLatin1String("-dev")), qPrintable(depends));
        QVERIFY2(!depends.contains(QLatin1String("cmake")), qPrintable(depends));
    }

    void desktopEntriesAreForTheMenu()
    {
        QFile file(root + QStringLiteral("/usr/share/applications/tvlab-rasterbench.desktop"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString entry = QString::fromUtf8(file.readAll());
        // The line breaks on both sides demand the whole line: "Exec=rasterbench -x" would not
        // pass.
        QVERIFY(entry.contains(QStringLiteral("\nExec=rasterbench\n")));
        QVERIFY(entry.contains(QStringLiteral("\nIcon=tvlab-rasterbench\n")));
        QVERIFY(entry.contains(QStringLiteral("\nCategories=Education;Science;\n")));
        QVERIFY(entry.contains(QStringLiteral("\nName=Свойства ТВ-изображения\n")));
    }

    void launcherStartsTheProgramFromItsFolder()
    {
        // Started from /tmp, the program still finds the pictures that it looks
        // up from the current folder: the test chart reaches the TV.
        QString error;
        VirtualDesktop desktop;
        QVERIFY2(desktop.start(&error), qPrintable(error));
        QVERIFY(
            desktop.launch(root + QStringLiteral("/usr/bin/rasterbench"), QStringLiteral("/tmp")));
        const QString mainTitle =
            QStringLiteral("^Лабораторная работа \"Исследование свойств ТВ-изображения\"$");
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(mainTitle).size(), 1, 15000);
        // A box titled with the application's name alone is the error box; the anchors keep the
        // main window's longer title from matching.
        QVERIFY(desktop.windows(QStringLiteral("^Исследование свойств ТВ-изображения$")).isEmpty());
        desktop.click(RasterBar.sectionButton(2, 0));
        desktop.click(RasterBar.itemIcon(2, 2));
        const QImage chart =
            QImage(root + QStringLiteral("/usr/lib/tvlab/rasterbench/Изображения/Эксперемент 4/"
                                         "Испытательная таблица.bmp"))
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!chart.isNull());
        const QRect tv = VirtualDesktop::Tv;
        QImage last;
        const bool shown = desktop.waitFor(
            [&](const QImage &s) {
                // The chart sits unscaled at the TV's top-left corner, so only the part that fits
                // is compared: a 1024 x 768 chart on an 800 x 600 TV is checked over 800 x 600.
                const QRect shown = QRect(tv.topLeft(), chart.size()).intersected(tv);
                return samePixels(s.copy(shown), chart.copy(0, 0, shown.width(), shown.height()));
            },
            5000, &last);
        // Saved before the check, which leaves the function on failure, and outside the temporary
        // folder, which is deleted at the end.
        if (!shown)
            last.save(QStringLiteral("/tmp/tst_e2e_package-last.png"));
        QVERIFY2(shown,
                 "the test chart is not on the TV; the last screen: /tmp/tst_e2e_package-last.png");
        QVERIFY(desktop.requestClose(desktop.windows(mainTitle).front()));
        QCOMPARE(desktop.waitForExit(10000), 0);
    }

    void colourLabLauncherFindsTheDiagram()
    {
        // The diagram is read from the current folder: started from /tmp
        // through its launcher, the colour lab opens without the load error.
        QString error;
        VirtualDesktop desktop;
        QVERIFY2(desktop.start(&error), qPrintable(error));
        QVERIFY(
            desktop.launch(root + QStringLiteral("/usr/bin/chromabench"), QStringLiteral("/tmp")));
        const QString mainTitle = QStringLiteral(
            "^Лабораторная работа \"Исследование свойств изображений и сигналов цветного ТВ\"$");
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(mainTitle).size(), 1, 15000);
        // An absent window proves something only after it has had time to appear; checked at once,
        // the list could be empty merely because the box was not up yet.
        QTest::qWait(500);
        QVERIFY(desktop
                    .windows(
                        QStringLiteral("^Исследование свойств изображений и сигналов цветного ТВ$"))
                    .isEmpty());
        QVERIFY(desktop.requestClose(desktop.windows(mainTitle).front()));
        QCOMPARE(desktop.waitForExit(10000), 0);
    }

private:
    // Deletes the package and the unpacked tree together with the test object.
    QTemporaryDir work;
    QString deb;
    QString root;
};

// The test itself needs no display: the labs run on the virtual desktop, and QImage works without
// a GUI application.
QTEST_GUILESS_MAIN(TestE2ePackage)
#include "tst_e2e_package.moc"
