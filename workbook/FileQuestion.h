#pragma once

// What a window asks a file dialog, so that tests can answer in its place.

#include <QString>

class QWidget;

struct FileQuestion {
    bool save = false;
    QString caption;
    QString suggestedName; // a full path in the folder to start in
    QString filter;
};

// Asks QFileDialog, starting in the folder of the suggested name.
QString AskWithFileDialog(QWidget *parent, const FileQuestion &question);
