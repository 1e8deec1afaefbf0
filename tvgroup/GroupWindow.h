#pragma once

// The window "Сводка группы": the folder's protocols as a table sorted and filtered by group,
// lab and date, the teacher's marks typed in it and kept beside the protocols, the CSV and the
// report.

#include "GroupModel.h"

#include <QMainWindow>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace tvgroup {

class GroupWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GroupWindow(QWidget *parent = nullptr);

    // Reads `folder` with a progress dialog that can cancel; a cancelled read shows what was
    // read so far. Raises an Exception for a folder that is not there.
    void OpenFolder(const QString &folder);
    void SaveCsv(const QString &fileName) const;
    void SaveReport(const QString &fileName) const;

    GroupModel *Model() const { return model_; }
    GroupFilter *Filter() const { return filter_; }
    QTableView *Table() const { return table_; }
    QComboBox *GroupChoice() const { return groupChoice_; }
    QComboBox *LabChoice() const { return labChoice_; }
    QLabel *Status() const { return status_; }

private:
    void applyFilter();
    void saveMarks();
    // The rows the filter shows, in the order shown.
    std::vector<GroupRow> shownRows() const;

    QString folder_;
    GroupModel *model_;
    GroupFilter *filter_;
    QTableView *table_;
    QComboBox *groupChoice_;
    QComboBox *labChoice_;
    QDateEdit *from_;
    QDateEdit *to_;
    QLabel *status_;
};

} // namespace tvgroup
