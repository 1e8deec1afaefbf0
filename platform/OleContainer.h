#pragma once

#include <QWidget>

// Stands in for a container of an embedded document (a spreadsheet) on a
// page: a borderless control showing a placeholder with its caption. It is
// activated only by code, and nothing here activates, opens or saves it.
class TOleContainer : public QWidget
{
    Q_OBJECT
public:
    explicit TOleContainer(QWidget *parent = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    // Activation only by code; a click does not start the document's program.
    bool ManualActivation() const { return true; }
    bool Active() const { return false; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_ = QStringLiteral("OleContainer");
};
