/*
 * Lays a report out on A4 pages and gives it as PDF bytes, or writes them to a file. One Pages
 * object carries the painter and the height y reached so far through all the drawing functions,
 * which draw at y and move it down themselves. A block asks Need() for its height before it is
 * drawn, since a page once left cannot be drawn on again. Tables measure their columns and rows
 * first, let ReportLayout split them, and then draw exactly the heights they measured.
 */
#include "ReportWriter.h"

#include "Decimals.h"
#include "ReportLayout.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace workbook::report {

namespace {

// Page units: 96 per inch, an A4 page of 794 x 1123; 40 of margin round the text, and the
// foot's line under it.
constexpr int Dpi = 96;
constexpr int Margin = 40;
constexpr int PageWidth = 794;
constexpr int PageHeight = 1123;
// 794 - 2 * 40 = 714.
constexpr int TextWidth = PageWidth - 2 * Margin;
constexpr int FootHeight = 22;
// 1123 - 40 - 22 = 1061: the text ends here, and the foot's rule is drawn at 1067.
constexpr int Bottom = PageHeight - Margin - FootHeight;
// Inside a cell, between its text and its rules.
constexpr int CellPad = 4;
const QColor RuleColour(150, 150, 150);
const QColor HeadShade(236, 236, 236);

QFont ReportFont(double points, bool bold = false)
{
    // Points turn into page units by the PDF's resolution: 7 points are 7 / 72 * 96, about 9.3
    // units.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The pages as they fill: where the next line goes, a new page when one is full, the foot of
// each page as it is left.
class Pages
{
public:
    Pages(QPdfWriter &pdf, QPainter &painter, QString foot)
        : pdf_(pdf), p(painter), foot_(std::move(foot))
    {}

    // Can fall a little below zero: Text() asks room for the paragraph but not for the gap added
    // after it.
    int Room() const { return Bottom - y; }
    // 1061 - 40 = 1021, the height of an empty page.
    static int PageRoom() { return Bottom - Margin; }
    bool AtTop() const { return y == Margin; }

    // Starts a new page unless `height` more fits on this one (or this one is still empty).
    void Need(int height)
    {
        // Without AtTop() a block taller than a page would leave an empty page before it.
        if (y + height > Bottom && !AtTop())
            NewPage();
    }
    void NewPage()
    {
        // The foot goes on before newPage(), while the painter is still on the page being left,
        // and with that page's number.
        drawFoot();
        pdf_.newPage();
        ++page_;
        y = Margin;
    }
    // The last page is not left through NewPage(), so its foot is drawn here, while the painter is
    // still active.
    void Finish() { drawFoot(); }

    int TextHeight(const QString &text, const QFont &font, int width) const
    {
        p.setFont(font);
        // The rectangle's height is only a bound too large to matter: the width alone decides
        // where the text wraps. The font set above stays on the painter.
        return p.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    }
    // A paragraph over the text's width, wrapped; `after` below it.
    void Text(const QString &text, const QFont &font, int after = 4, int indent = 0)
    {
        const int height = TextHeight(text, font, TextWidth - indent);
        Need(height);
        // Set again after Need(): a new page draws the foot, which leaves its own small font on
        // the painter.
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(Margin + indent, y, TextWidth - indent, height), Qt::TextWordWrap, text);
        y += height + after;
    }

    QPainter &p;
    int y = Margin;

private:
    void drawFoot()
    {
        p.setFont(ReportFont(7));
        p.setPen(QColor(90, 90, 90));
        // From 1071 down to 1085, with the rule 4 units above it, so inside the bottom margin and
        // clear of Bottom.
        const QRect line(Margin, PageHeight - Margin - 12, TextWidth, 14);
        p.drawLine(line.topLeft() - QPoint(0, 4), line.topRight() - QPoint(0, 4));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, foot_);
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("стр. %1").arg(page_));
        p.setPen(Qt::black);
    }

    QPdfWriter &pdf_;
    QString foot_;
    int page_ = 1;
};

bool LooksNumeric(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Judged by the first character, or by a sign with something after it: "-5" and "14:05" count
    // as numbers, a lone "-" does not.
    const QChar c = text.front();
    return c.isDigit() || ((c == u'-' || c == u'−' || c == u'+') && text.size() > 1);
}

// A column's natural width: its widest cell, or its name's longest word (half the name for
// a key column).
int NaturalWidth(const Table &t, int column, const QFontMetrics &cells, const QFontMetrics &head)
{
    int widest = 0;
    for (const QStringList &row : t.rows)
        if (column < row.size())
            widest = std::max(widest, cells.horizontalAdvance(row[column]));
    // The name wraps at its words down to the cells' width, so that many columns fit the page;
    // a key column's name, on two lines at most, says what its rows are.
    const QString &name = t.headers[column];
    int longestWord = 0;
    for (const QString &word : name.split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, head.horizontalAdvance(word));
    // 10 units over half the name, because a break between words seldom falls exactly in its
    // middle.
    const int keyName = column < t.keys ? head.horizontalAdvance(name) / 2 + 10 : 0;
    // The padding of both sides and one unit to spare: a widest text of 50 gives a column of 59.
    return std::max({widest, longestWord, keyName}) + 2 * CellPad + 1;
}

void DrawTable(Pages &pages, const Table &t)
{
    QPainter &p = pages.p;
    const QFont cellFont = ReportFont(7), headFont = ReportFont(7, true);
    // Measured for the PDF's device, so that the widths come in the page units the cells are drawn
    // in.
    const QFontMetrics cells(cellFont, p.device()), head(headFont, p.device());
    const int columns = int(t.headers.size());
    // A section without a table of its own comes here with a default Table and draws nothing.
    if (columns == 0)
        return;
    std::vector<int> widths(std::size_t(columns), 0);
    for (int c = 0; c < columns; ++c)
        widths[std::size_t(c)] = NaturalWidth(t, c, cells, head);
    std::vector<ColumnGroup> groups;
    if (t.wrapped) {
        // The texts wrap to fit the page, so there is one group with all the columns; the key
        // columns are not set apart.
        widths = FittedWidths(widths, TextWidth, 60);
        groups = {{0, columns}};
    } else {
        // A key column takes at most a third of the page, any other what the keys leave.
        int keyWidth = 0;
        // The narrowed width is stored as well as summed. A third is 238, so two wide keys take
        // 476 and leave 238 for another column.
        for (int c = 0; c < std::min(t.keys, columns); ++c)
            keyWidth += widths[std::size_t(c)] = std::min(widths[std::size_t(c)], TextWidth / 3);
        for (int c = t.keys; c < columns; ++c)
            widths[std::size_t(c)] = std::min(widths[std::size_t(c)], TextWidth - keyWidth);
        // With keys of 90 together and further columns of 200, three go in a part (90 + 600 = 690)
        // and the fourth starts the next (890 is over 714).
        groups = ColumnGroups(widths, t.keys, TextWidth);
    }
    // In a wrapped table the group already holds every column; keys counted here too would be
    // drawn twice.
    const int keys = t.wrapped ? 0 : std::min(t.keys, columns);
    // Right-aligned: columns of numbers, by their first rows.
    std::vector<bool> right(std::size_t(columns), false);
    for (int c = keys; c < columns; ++c) {
        int numbers = 0, texts = 0;
        // "—", a value there is none of, is neither.
        for (std::size_t r = 0; r < std::min<std::size_t>(t.rows.size(), 50); ++r)
            if (c < t.rows[r].size() && !t.rows[r][c].isEmpty() && t.rows[r][c] != u"—")
                ++(LooksNumeric(t.rows[r][c]) ? numbers : texts);
        // A single text among the rows looked at keeps the column on the left, as does having no
        // values at all.
        right[std::size_t(c)] = numbers > 0 && texts == 0;
    }
    // The 2 * CellPad - 2 here and in the heights below is the 3 units above and 3 below the text
    // that drawRow leaves.
    const int lineHeight = cells.height() + 2 * CellPad - 2;

    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<int> shown;
        for (int c = 0; c < keys; ++c)
            shown.push_back(c);
        for (int c = groups[g].first; c < groups[g].last; ++c)
            shown.push_back(c);
        const auto cellText = [&t](std::size_t row, int c) {
            // A row may have fewer cells than there are headers; the rest are drawn empty.
            return c < t.rows[row].size() ? t.rows[row][c] : QString();
        };
        // Header and rows as high as their wrapped texts (one line each unless narrowed).
        int headerHeight = 0;
        for (int c : shown)
            headerHeight =
                std::max(headerHeight, pages.TextHeight(t.headers[c], headFont,
                                                        widths[std::size_t(c)] - 2 * CellPad) +
                                           2 * CellPad - 2);
        std::vector<int> heights(t.rows.size(), lineHeight);
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            for (int c : shown) {
                const QString text = cellText(r, c);
                const int room = widths[std::size_t(c)] - 2 * CellPad;
                // Only a text wider than its cell is measured wrapped; the other rows keep the
                // one-line height, which spares a long table the slow measuring.
                if (cells.horizontalAdvance(text) > room)
                    heights[r] = std::max(heights[r],
                                          pages.TextHeight(text, cellFont, room) + 2 * CellPad - 2);
            }
        QString caption;
        // With more than one group each has at least one column of its own, so last - 1 is a valid
        // header; the single empty group of a keys-only table does not get here.
        if (groups.size() > 1)
            caption = QStringLiteral("Часть %1 из %2: столбцы «%3» — «%4»")
                          .arg(g + 1)
                          .arg(groups.size())
                          .arg(t.headers[groups[g].first], t.headers[groups[g].last - 1]);
        const int captionHeight =
            caption.isEmpty() ? 0 : pages.TextHeight(caption, ReportFont(7), TextWidth) + 2;
        // Caption, header and first row are asked for together, so that neither caption nor header
        // is left alone at the foot of a page when the three fit on one.
        pages.Need(captionHeight + headerHeight + (heights.empty() ? 0 : heights.front()));
        if (!caption.isEmpty())
            pages.Text(caption, ReportFont(7), 2);
        // Taken after the caption is drawn, so Room() is what is really left for the header and
        // rows.
        const std::vector<RowRange> parts =
            PageRows(heights, headerHeight, pages.Room(), Pages::PageRoom());
        for (std::size_t part = 0; part < parts.size(); ++part) {
            if (part > 0)
                pages.NewPage();
            const RowRange rows = parts[part];
            // An empty part beside existing rows means the table starts on the next page, so no
            // bare header is drawn here. A table without rows does draw its header.
            if (rows.first == rows.last && !t.rows.empty())
                continue;
            const auto drawRow = [&](int top, int height, bool isHead, std::size_t row) {
                int x = Margin;
                for (int c : shown) {
                    const int w = widths[std::size_t(c)];
                    const QRect box(x, top, w, height);
                    if (isHead)
                        p.fillRect(box, HeadShade);
                    p.setPen(RuleColour);
                    p.drawRect(box);
                    p.setPen(Qt::black);
                    p.setFont(isHead ? headFont : cellFont);
                    // The sides lose CellPad each, the same width the texts were measured with; a
                    // different inset would wrap them into more lines than the row has height for.
                    const QRect inside = box.adjusted(CellPad, CellPad - 1, -CellPad, -CellPad + 1);
                    const Qt::Alignment align =
                        isHead ? Qt::AlignCenter
                               : (right[std::size_t(c)] ? Qt::AlignRight : Qt::AlignLeft) |
                                     Qt::AlignVCenter;
                    p.drawText(inside, int(align) | Qt::TextWordWrap,
                               isHead ? t.headers[c] : cellText(row, c));
                    x += w;
                }
            };
            // The header is drawn again on every part, as PageRows counted it.
            drawRow(pages.y, headerHeight, true, 0);
            pages.y += headerHeight;
            for (int r = rows.first; r < rows.last; ++r) {
                drawRow(pages.y, heights[std::size_t(r)], false, std::size_t(r));
                // No check for a page's end here: the rows of a part advance by the same heights
                // PageRows summed.
                pages.y += heights[std::size_t(r)];
            }
        }
        pages.y += 10;
    }
}

void DrawResults(Pages &pages, const Section &s)
{
    if (s.resultLines.isEmpty() && s.results.empty())
        return;
    const QString title =
        s.resultsTitle.isEmpty() ? QStringLiteral("Результаты обработки") : s.resultsTitle;
    // The title stays with its first line.
    pages.Need(pages.TextHeight(title, ReportFont(9, true), TextWidth) + 40);
    pages.Text(title, ReportFont(9, true));
    for (const QString &line : s.resultLines)
        pages.Text(line, ReportFont(8), 3);
    if (s.results.empty())
        return;
    // One result with an expected value or an error brings both columns in for all; the others
    // leave their cells empty.
    const bool expected = std::any_of(s.results.begin(), s.results.end(), [](const Result &r) {
        return !r.expected.isEmpty() || !r.error.isEmpty();
    });
    Table t;
    t.wrapped = true;
    t.headers = {QStringLiteral("Величина"), QStringLiteral("Результат")};
    if (expected)
        t.headers << QStringLiteral("Ожидаемое значение") << QStringLiteral("Ошибка, %");
    for (const Result &r : s.results) {
        QStringList row{r.quantity, r.value};
        if (expected)
            row << r.expected << r.error;
        t.rows.push_back(row);
    }
    DrawTable(pages, t);
}

void DrawFigures(Pages &pages, const std::vector<Figure> &figures)
{
    QPainter &p = pages.p;
    const QFont captionFont = ReportFont(7);
    constexpr int Gap = 12;
    // The step is at the end, first = last; last is at least first + 1, so a figure wider than the
    // page still takes a row alone.
    for (std::size_t first = 0; first < figures.size();) {
        // As many side by side as fit the width.
        std::size_t last = first + 1;
        double width = std::min(figures[first].size.width(), double(TextWidth));
        // The gap counts too: two plots of 351 just fit (351 + 12 + 351 = 714), two of 357 do not.
        while (last < figures.size() && width + Gap + figures[last].size.width() <= TextWidth)
            width += Gap + figures[last++].size.width();
        int height = 0;
        for (std::size_t f = first; f < last; ++f) {
            // A size over the page is cut to it, 714 by 981; the 40 units kept back are for the
            // caption. The drawing loop below must use the same bound, or the row's height would
            // not match.
            const QSizeF size =
                figures[f].size.boundedTo(QSizeF(TextWidth, Pages::PageRoom() - 40));
            const int caption =
                figures[f].caption.isEmpty()
                    ? 0
                    : pages.TextHeight(figures[f].caption, captionFont, int(size.width())) + 4;
            // The row is as high as its tallest plot with its caption; all plots of the row start
            // at the same top.
            height = std::max(height, int(size.height()) + caption);
        }
        pages.Need(height);
        double x = Margin;
        for (std::size_t f = first; f < last; ++f) {
            const Figure &figure = figures[f];
            const QSizeF size = figure.size.boundedTo(QSizeF(TextWidth, Pages::PageRoom() - 40));
            const QRectF place(QPointF(x, pages.y), size);
            if (!figure.picture.isNull()) {
                p.save();
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                // The picture keeps its proportions within its place.
                QSizeF drawn = QSizeF(figure.picture.deviceIndependentSize())
                                   .scaled(size, Qt::KeepAspectRatio);
                // Centred across its place and set at the top: a square picture in a place of 350
                // by 300 is drawn 300 by 300, moved 25 to the right.
                p.drawImage(
                    QRectF(place.topLeft() + QPointF((size.width() - drawn.width()) / 2, 0), drawn),
                    figure.picture);
                p.restore();
            }
            if (figure.draw) {
                // The drawing may change pen, clip or scale; the saved state keeps that from the
                // caption and the next figures.
                p.save();
                figure.draw(p, place);
                p.restore();
            }
            if (!figure.caption.isEmpty()) {
                p.setFont(captionFont);
                p.setPen(Qt::black);
                // The caption's height was counted when the row was measured, with 4 units over;
                // the 200 only gives the text space to wrap in.
                p.drawText(QRectF(x, place.bottom() + 2, size.width(), 200),
                           Qt::AlignHCenter | Qt::TextWordWrap, figure.caption);
            }
            x += size.width() + Gap;
        }
        pages.y += height + 10;
        first = last;
    }
}

void DrawSection(Pages &pages, const Section &s)
{
    // The title with its notes and the start of the table on one page.
    pages.Need(120);
    pages.y += 6;
    pages.Text(s.title, ReportFont(12, true), 4);
    for (const QString &note : s.notes)
        pages.Text(note, ReportFont(8), 3);
    pages.y += 4;
    DrawTable(pages, s.table);
    DrawResults(pages, s);
    for (const auto &[title, table] : s.tables) {
        // Room for the title and 50 units of its table, so that the title does not end a page by
        // itself.
        pages.Need(pages.TextHeight(title, ReportFont(9, true), TextWidth) + 50);
        pages.Text(title, ReportFont(9, true));
        DrawTable(pages, table);
    }
    pages.y += 4;
    DrawFigures(pages, s.figures);
}

void DrawTeacherField(Pages &pages)
{
    QPainter &p = pages.p;
    // The field takes 20 + 3 * (14 + 26) = 140 units, so it stays whole on one page.
    pages.Need(150);
    pages.y += 20;
    const QFont font = ReportFont(10, true);
    const QString lines[] = {QStringLiteral("Оценка преподавателя:"),
                             QStringLiteral("Подпись преподавателя:"), QStringLiteral("Дата:")};
    p.setFont(font);
    // All three lines to write on start at one place, 12 units past the width of the second label.
    const int labelWidth = QFontMetrics(font, p.device()).horizontalAdvance(lines[1]) + 12;
    for (const QString &label : lines) {
        pages.y += 14;
        p.setPen(Qt::black);
        p.drawText(QRect(Margin, pages.y, labelWidth, 22), Qt::AlignLeft | Qt::AlignBottom, label);
        p.drawLine(Margin + labelWidth, pages.y + 20, Margin + TextWidth, pages.y + 20);
        pages.y += 26;
    }
}

QString ScreenText(const ScreenInfo &s)
{
    // A screen with no size is shown as a dash, without its name.
    if (s.size.isEmpty())
        return QStringLiteral("—");
    // A whole refresh rate has no decimals, any other two: 60 gives "60", 59.94 gives "59,94".
    return QStringLiteral("%1, %2 × %3 пикселей, %4 Гц")
        .arg(s.name)
        .arg(s.size.width())
        .arg(s.size.height())
        .arg(ShownLocale().toString(s.refreshHz, 'f', s.refreshHz == int(s.refreshHz) ? 0 : 2));
}

QString Blank(const QString &value)
{
    // An empty name or group leaves a line to be filled in by hand.
    return value.isEmpty() ? QStringLiteral("____________________") : value;
}

} // namespace

QStringList HeaderLines(const SessionHeader &h)
{
    QStringList lines;
    // Both texts go in with one arg() call, so a "%2" typed in the student's name is not taken for
    // the group's place.
    lines << QStringLiteral("Студент: %1    Группа: %2").arg(Blank(h.student), Blank(h.group));
    lines << QStringLiteral("Дата и время работы: %1")
                 .arg(h.started.isValid() ? ShownLocale().toString(h.started, QLocale::ShortFormat)
                                          : QStringLiteral("—"));
    lines << QStringLiteral("Программа: %1, версия %2").arg(h.program, h.version);
    lines << QStringLiteral("ТВ: %1").arg(ScreenText(h.tv));
    lines << QStringLiteral("Монитор: %1").arg(ScreenText(h.monitor));
    return lines;
}

QByteArray ReportPdf(const Document &d)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // No margins of the writer's own: the painter's origin is then the paper's corner, and Margin
    // alone sets the text in. This and the resolution are set before the painter starts on the
    // first page.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(Dpi);
    pdf.setTitle(d.title);
    if (d.header)
        pdf.setCreator(d.header->program);
    QPainter p(&pdf);
    // The foot names the student and group when the header has a student, otherwise the report's
    // title.
    QString foot = d.title;
    if (d.header && !d.header->student.isEmpty())
        foot = QStringLiteral("%1, %2").arg(d.header->student, d.header->group);
    Pages pages(pdf, p, foot);
    pages.Text(d.title, ReportFont(15, true), 6);
    if (!d.subtitle.isEmpty())
        pages.Text(d.subtitle, ReportFont(11, true), 6);
    if (d.header) {
        for (const QString &line : HeaderLines(*d.header))
            pages.Text(line, ReportFont(9), 4);
        pages.Text(
            QStringLiteral("Отчёт составлен: %1")
                .arg(ShownLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)),
            ReportFont(8), 6);
        p.setPen(RuleColour);
        p.drawLine(Margin, pages.y, Margin + TextWidth, pages.y);
        pages.y += 8;
    }
    for (const Section &s : d.sections)
        DrawSection(pages, s);
    if (d.teacherField)
        DrawTeacherField(pages);
    pages.Finish();
    // Ending the painter completes the PDF in the buffer, so it comes before the bytes are
    // returned and after Finish(), which still paints.
    p.end();
    return bytes;
}

void WriteReport(const QString &fileName, const Document &document)
{
    // The whole PDF is made in memory before the writing to the file begins.
    WriteWholeFile(fileName, ReportPdf(document));
}

} // namespace workbook::report
