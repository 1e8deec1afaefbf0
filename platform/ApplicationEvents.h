#pragma once

#include <QObject>

// The application-events component a window may hold: it exists, owned by its
// window, and passes no application event to anyone.
class TApplicationEvents : public QObject
{
public:
    using QObject::QObject;
};
