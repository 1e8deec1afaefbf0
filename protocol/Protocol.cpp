/*
 * Finds fields in a record and records in a session by linear search. Live and Find return
 * pointers into the records vector, so adding a record can invalidate them.
 */
#include "Protocol.h"

#include <algorithm>

namespace workbook {

QVariant Record::Value(const QString &name) const
{
    for (const std::vector<Field> *fields : {&settings, &answer})
        for (const Field &f : *fields)
            if (f.name == name)
                return f.value;
    return {};
}

std::optional<double> Record::Number(const QString &name) const
{
    const QVariant v = Value(name);
    bool ok = false;
    const double number = v.toDouble(&ok);
    if (!ok || v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Bool)
        return std::nullopt;
    return number;
}

std::vector<const Record *> Protocol::Live(const QString &page) const
{
    std::vector<const Record *> out;
    for (const Record &r : records)
        if (!r.deleted && (page.isEmpty() || r.page == page))
            out.push_back(&r);
    return out;
}

Record *Protocol::Find(int id)
{
    const auto at =
        std::find_if(records.begin(), records.end(), [id](const Record &r) { return r.id == id; });
    return at == records.end() ? nullptr : &*at;
}

// Needs the highest id last: after 1, 2, 3 comes 4, even with 3 marked deleted.
int Protocol::NextId() const { return records.empty() ? 1 : records.back().id + 1; }

} // namespace workbook
