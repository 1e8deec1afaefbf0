#pragma once

#include <QTextBrowser>

// Shows a local HTML page. Scripts never run; a missing file shows an error
// page of its own. The page's BMP figures are read straight into the
// screen's pixel format (see loadResource).
class TWebBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TWebBrowser(QWidget *parent = nullptr);
    void Navigate(const QString &fileName);

    // A local BMP image comes as a pixmap decoded by the programs' own reader,
    // in the 32-bit format the screen takes: no image plugin, no conversion
    // while the page is laid out. Anything else, or a BMP that reader refuses,
    // is loaded as the text browser loads it.
    QVariant loadResource(int type, const QUrl &name) override;

    // A page loaded before the control is shown is laid out by its first
    // paint as far as the view reaches; the rest follows once that paint is
    // done. HeldFrom() is where the part not yet laid out starts, or -1 once
    // all of it is.
    int HeldFrom() const { return heldFrom_; }
    void LayOutWholePage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void holdPage();
    void reveal(int upTo);
    qreal shownBottom() const;

    int heldFrom_ = -1;
};
