#pragma once

// The protocol of one lab session: who worked, when and on what equipment (the header), and
// every record made, in order. Plain values: the storage reads and writes them, the sheets
// process them, the window and the report show them.

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace workbook {

// A screen the session used: its name, its size in device pixels and its refresh rate.
struct ScreenInfo {
    QString name;
    QSize size;
    double refreshHz = 0;
};

struct SessionHeader {
    QString lab;      // the program's name: "rasterbench" or "chromabench"
    QString labTitle; // the lab as the student knows it
    QString program;
    QString version;
    QString student;
    QString group;
    QDateTime started;
    ScreenInfo tv;
    ScreenInfo monitor;
};

// A setting of the page or a part of the answer: its name, its value (a number, a text or
// yes/no as a bool) and its unit ("В", "Гц"; empty for none).
struct Field {
    QString name;
    QVariant value;
    QString unit;
};

// One record: what the student recorded on a page, with every setting of the page then.
struct Record {
    int id = 0; // from 1 in the order made, within the session
    QDateTime time;
    QString page; // the page that made it, by its key ("luminance")
    std::vector<Field> settings;
    std::vector<Field> answer;
    bool deleted = false;

    // The value named `name` among the settings, then the answer; empty when there is none.
    QVariant Value(const QString &name) const;
    // That value as a number, when it is one.
    std::optional<double> Number(const QString &name) const;
};

struct Protocol {
    SessionHeader header;
    std::vector<Record> records;
    bool closed = false;

    // The records not deleted, in order; with `page`, only that page's.
    std::vector<const Record *> Live(const QString &page = {}) const;
    Record *Find(int id);
    int NextId() const;
};

} // namespace workbook
