// The bar in a form stream: its published properties in their declared
// order, then the defined property "List" with the sections and, for each,
// its items as a collection.

#include "Gx_outlook.h"

#include <QBuffer>

namespace {

const QString List = QStringLiteral("List");

// Indexed by the numeric value of frameStyle_ when writing, while reading casts the found index
// back to the enum, so the order here must follow the enumerators. Moving one name would make
// saved forms load with another frame.
const char *const FrameStyleNames[] = {"fsRaised",    "fsLowered",    "fsButton",   "fsNone",
                                       "fsRowRaised", "fsRowLowered", "fsRowButton"};
// Bound to TGXScrollBtnStyle by position, in the same way as the frame names.
const char *const ScrollBtnStyleNames[] = {"sbButton", "sbSlider"};

// Turns a name from the stream into its position in the table: "fsNone" gives 3 in
// FrameStyleNames. N is deduced from the array, so a table can grow without a change here. The
// comparison is case-sensitive.
template <std::size_t N> int IdentIndex(const char *const (&names)[N], const QString &ident)
{
    for (std::size_t i = 0; i < N; ++i)
        if (ident == QLatin1String(names[i]))
            return int(i);
    // No return follows, so this function relies on the call leaving by an exception.
    TReader::InvalidPropertyValue();
}

// Writes a font as four separate properties with dotted names, such as "ButtonFont.Size". None is
// compared with a default, so a reader gets the complete font. The part after the dot must stay in
// step with the names ReadFontPart accepts.
void WriteFont(TWriter &writer, const QString &name, const TFont &font)
{
    writer.WritePropName(name + QStringLiteral(".Color"));
    writer.WriteInteger(std::int32_t(font.Color()));
    writer.WritePropName(name + QStringLiteral(".Name"));
    writer.WriteString(font.Name());
    writer.WritePropName(name + QStringLiteral(".Size"));
    writer.WriteInteger(font.Size());
    // Only the styles that are on are listed. A plain font still writes an empty set, which on
    // reading switches all three styles off.
    QStringList style;
    if (font.Bold())
        style << QStringLiteral("fsBold");
    if (font.Italic())
        style << QStringLiteral("fsItalic");
    if (font.Underline())
        style << QStringLiteral("fsUnderline");
    writer.WritePropName(name + QStringLiteral(".Style"));
    writer.WriteSet(style);
}

// Reads one part of a font property; false when `part` names none.
bool ReadFontPart(TReader &reader, const QString &part, TFont &font)
{
    if (part == QLatin1String("Color")) {
        font.SetColor(TColor(reader.ReadInteger()));
    } else if (part == QLatin1String("Name")) {
        font.SetName(reader.ReadString());
    } else if (part == QLatin1String("Size")) {
        font.SetSize(reader.ReadInteger());
    } else if (part == QLatin1String("Style")) {
        const QStringList style = reader.ReadSet();
        // The whole set is checked before a flag is touched, so an unknown style name leaves the
        // font's style as it was.
        for (const QString &s : style)
            if (s != QLatin1String("fsBold") && s != QLatin1String("fsItalic") &&
                s != QLatin1String("fsUnderline"))
                TReader::InvalidPropertyValue();
        // Each flag is assigned from the presence of its name, so a name missing from the set
        // clears a style the font had before.
        font.SetBold(style.contains(QStringLiteral("fsBold")));
        font.SetItalic(style.contains(QStringLiteral("fsItalic")));
        font.SetUnderline(style.contains(QStringLiteral("fsUnderline")));
    } else {
        // No value has been taken from the stream on this path, which lets the caller go on to
        // judge the full name itself.
        return false;
    }
    return true;
}

// Writes one item as a list of name and value pairs. Enabled, ImageIndex, Tag and Visible are
// always present; Action, Caption and OnClick appear only when there is something to store.
void WriteItem(TWriter &writer, const TGXOutlookItem &item)
{
    writer.WriteListBegin();
    // An action is stored by its object name, the only key ReadItem has to find it again, so an
    // unnamed action is left out. Action comes first, so the item's own stored values are applied
    // after the action is attached.
    if (TCustomAction *action = item.Action(); action && !action->objectName().isEmpty()) {
        writer.WritePropName(QStringLiteral("Action"));
        writer.WriteIdent(action->objectName());
    }
    if (!item.Caption().isEmpty()) {
        writer.WritePropName(QStringLiteral("Caption"));
        writer.WriteString(item.Caption());
    }
    writer.WritePropName(QStringLiteral("Enabled"));
    writer.WriteBoolean(item.Enabled());
    writer.WritePropName(QStringLiteral("ImageIndex"));
    writer.WriteInteger(item.ImageIndex());
    writer.WritePropName(QStringLiteral("Tag"));
    writer.WriteInteger(item.Tag());
    writer.WritePropName(QStringLiteral("Visible"));
    writer.WriteBoolean(item.Visible());
    // A handler can only be stored as a method name. If the writer has no MethodName callback, or
    // it returns an empty name, the property is omitted.
    if (item.OnClick && writer.MethodName) {
        if (const QString method = writer.MethodName(item.OnClick); !method.isEmpty()) {
            writer.WritePropName(QStringLiteral("OnClick"));
            writer.WriteIdent(method);
        }
    }
    writer.WriteListEnd();
}

// Properties are matched by name, so their order is free and an absent one keeps the value the new
// item started with. Every accepted name must also consume its value, or the next ReadPropName
// would start in the middle of it.
void ReadItem(TReader &reader, TGXOutlookItem &item)
{
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const QString name = reader.ReadPropName();
        if (name == QLatin1String("Action")) {
            const QString ident = reader.ReadIdent();
            // Without a FindComponent callback, or when the found object is not a TCustomAction,
            // the result is null and the read fails instead of dropping the link silently.
            auto *action = reader.FindComponent
                               ? qobject_cast<TCustomAction *>(reader.FindComponent(ident))
                               : nullptr;
            if (!action)
                TReader::InvalidPropertyValue();
            item.SetAction(action);
        } else if (name == QLatin1String("Caption")) {
            item.SetCaption(reader.ReadString());
        } else if (name == QLatin1String("Enabled")) {
            item.SetEnabled(reader.ReadBoolean());
        } else if (name == QLatin1String("ImageIndex")) {
            item.SetImageIndex(reader.ReadInteger());
        } else if (name == QLatin1String("Tag")) {
            item.SetTag(reader.ReadInteger());
        } else if (name == QLatin1String("Visible")) {
            item.SetVisible(reader.ReadBoolean());
        } else if (name == QLatin1String("OnClick")) {
            const QString ident = reader.ReadIdent();
            TNotifyEvent handler = reader.FindMethod ? reader.FindMethod(ident) : TNotifyEvent{};
            if (!handler)
                TReader::InvalidPropertyValue();
            item.OnClick = handler;
        } else {
            TReader::UnknownProperty(name);
        }
    }
    reader.ReadListEnd();
}

} // namespace

// Serves both directions: WriteState passes a writer, ReadProperty a reader. The casts are
// unchecked and depend on the filer running the first lambda only for a TReader and the second
// only for a TWriter.
void TGXCustomOutlookBar::DefineProperties(TFiler &filer)
{
    filer.DefineProperty(
        List, [&] { ReadData(static_cast<TReader &>(filer)); },
        [&] { WriteData(static_cast<TWriter &>(filer)); }, DoWrite());
}

// The layout is an outer list holding, per section, its caption, a vaCollection mark, the items
// and a list end. A section without items is thus caption, mark, list end. ReadData expects
// exactly this sequence.
void TGXCustomOutlookBar::WriteData(TWriter &writer)
{
    writer.WriteListBegin();
    for (const auto &section : sections_) {
        writer.WriteString(section->Caption());
        writer.WriteValue(vaCollection);
        for (const auto &item : section->items_)
            WriteItem(writer, *item);
        writer.WriteListEnd();
    }
    writer.WriteListEnd();
}

// Appends to sections_ without emptying it and without going through Add(), so the selection is
// not touched here. If an item fails to read, the unfinished section is destroyed with its
// unique_ptr while the sections completed before it stay on the bar.
void TGXCustomOutlookBar::ReadData(TReader &reader)
{
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        // A section joins the bar only once it is read whole.
        auto section = std::make_unique<TGXOutlookItems>(this);
        section->SetCaption(reader.ReadString());
        if (reader.ReadValue() != vaCollection)
            TReader::InvalidPropertyValue();
        while (!reader.EndOfList()) {
            // An item may be led by its position; the order of the stream wins.
            const TValueType next = reader.NextValue();
            // The number is read only to get past it: an item led by 5 in an empty section still
            // becomes item 0.
            if (next == vaInt8 || next == vaInt16 || next == vaInt32)
                reader.ReadInteger();
            ReadItem(reader, *section->Add());
        }
        reader.ReadListEnd();
        sections_.push_back(std::move(section));
    }
    reader.ReadListEnd();
}

// Some values are always written, others only when they differ from a default. Reading does not
// reset an omitted property, so each default tested here must equal the value a new bar starts
// with; changing one side alone alters forms already saved.
void TGXCustomOutlookBar::WriteProperties(TWriter &writer)
{
    const auto boolean = [&](const char *name, bool value) {
        writer.WritePropName(QLatin1String(name));
        writer.WriteBoolean(value);
    };
    const auto integer = [&](const char *name, int value) {
        writer.WritePropName(QLatin1String(name));
        writer.WriteInteger(value);
    };
    boolean("AllowEditing", allowEditing_);
    if (!background_.Empty()) {
        // The picture is encoded in memory as BMP, the format ReadProperty names when it decodes
        // the bytes.
        QByteArray bmp;
        QBuffer device(&bmp);
        device.open(QIODevice::WriteOnly);
        background_.Image().save(&device, "BMP");
        writer.WritePropName(QStringLiteral("Background.Data"));
        writer.WriteBinary(bmp);
    }
    if (buttonColor_ != clBtnFace)
        integer("ButtonColor", int(buttonColor_));
    WriteFont(writer, QStringLiteral("ButtonFont"), buttonFont_);
    if (color_ != clBtnShadow)
        integer("Color", int(color_));
    boolean("Enabled", isEnabled());
    if (frameStyle_ != fsButton) {
        writer.WritePropName(QStringLiteral("FrameStyle"));
        writer.WriteIdent(QLatin1String(FrameStyleNames[frameStyle_]));
    }
    WriteFont(writer, QStringLiteral("Font"), font_);
    integer("ItemHightlightColor", int(itemHightlightColor_));
    WriteFont(writer, QStringLiteral("ItemHightlightFont"), itemHightlightFont_);
    WriteFont(writer, QStringLiteral("SelectedFont"), selectedFont_);
    // Only false is ever stored; a missing property means true.
    if (!stripAccChar_)
        boolean("StripAccChar", false);
    if (images_ && !images_->objectName().isEmpty()) {
        writer.WritePropName(QStringLiteral("Images"));
        writer.WriteIdent(images_->objectName());
    }
    if (scrollBtnStyle_ != sbButton) {
        writer.WritePropName(QStringLiteral("ScrollBtnStyle"));
        writer.WriteIdent(QLatin1String(ScrollBtnStyleNames[scrollBtnStyle_]));
    }
    integer("ScrollDelay", scrollDelay_);
    boolean("SmoothScrolling", smoothScrolling_);
    integer("Spacing", spacing_);
    integer("TopSpacing", topSpacing_);
    boolean("WordWrap", wordWrap_);
    // Both selection numbers precede "List", so on reading they arrive before the sections they
    // refer to. The setters store them unchecked while loading_ is set, and Loaded checks them
    // afterwards.
    integer("SelectedButton", selectedButton_);
    integer("SelectedItem", selectedItem_);
}

// The closing list end is the mark on which ReadState stops its loop. No list begin is written
// here, as ReadState starts directly with a property name.
void TGXCustomOutlookBar::WriteState(TWriter &writer)
{
    WriteProperties(writer);
    DefineProperties(writer);
    writer.WriteListEnd();
}

void TGXCustomOutlookBar::ReadProperty(TReader &reader, const QString &name)
{
    const auto is = [&](const char *n) { return name == QLatin1String(n); };
    // Splits at the first dot: "ButtonFont.Size" gives owner "ButtonFont" and part "Size". A name
    // that begins with a dot is treated as a plain name.
    if (const qsizetype dot = name.indexOf(u'.'); dot > 0) {
        const QString owner = name.left(dot);
        const QString part = name.mid(dot + 1);
        TFont *font = owner == QLatin1String("ButtonFont")           ? &buttonFont_
                      : owner == QLatin1String("Font")               ? &font_
                      : owner == QLatin1String("ItemHightlightFont") ? &itemHightlightFont_
                      : owner == QLatin1String("SelectedFont")       ? &selectedFont_
                                                                     : nullptr;
        if (font && ReadFontPart(reader, part, *font))
            return;
        if (name == QLatin1String("Background.Data")) {
            QImage image;
            // Decoding goes into a local image, so damaged data leaves the present background in
            // place.
            if (!image.loadFromData(reader.ReadBinary(), "BMP"))
                TReader::InvalidPropertyValue();
            background_.Assign(image);
            return;
        }
        TReader::UnknownProperty(name);
    }
    // Fields are mostly set directly, not through their setters, which would ask for a redraw per
    // property; Loaded asks for one at the end.
    if (is("AllowEditing"))
        allowEditing_ = reader.ReadBoolean();
    else if (is("ButtonColor"))
        buttonColor_ = TColor(reader.ReadInteger());
    else if (is("Color"))
        color_ = TColor(reader.ReadInteger());
    else if (is("Enabled"))
        setEnabled(reader.ReadBoolean());
    else if (is("FrameStyle"))
        frameStyle_ = TGXOutlookFrameStyle(IdentIndex(FrameStyleNames, reader.ReadIdent()));
    else if (is("ItemHightlightColor"))
        itemHightlightColor_ = TColor(reader.ReadInteger());
    else if (is("StripAccChar"))
        stripAccChar_ = reader.ReadBoolean();
    else if (is("Images")) {
        const QString ident = reader.ReadIdent();
        auto *images = reader.FindComponent
                           ? qobject_cast<TImageList *>(reader.FindComponent(ident))
                           : nullptr;
        if (!images)
            TReader::InvalidPropertyValue();
        images_ = images;
    } else if (is("ScrollBtnStyle"))
        scrollBtnStyle_ = TGXScrollBtnStyle(IdentIndex(ScrollBtnStyleNames, reader.ReadIdent()));
    else if (is("ScrollDelay"))
        scrollDelay_ = reader.ReadInteger();
    else if (is("SmoothScrolling"))
        smoothScrolling_ = reader.ReadBoolean();
    else if (is("Spacing"))
        spacing_ = reader.ReadInteger();
    else if (is("TopSpacing"))
        topSpacing_ = reader.ReadInteger();
    else if (is("WordWrap"))
        wordWrap_ = reader.ReadBoolean();
    else if (is("SelectedButton"))
        SetSelectedButton(reader.ReadInteger());
    else if (is("SelectedItem"))
        SetSelectedItem(reader.ReadInteger());
    else {
        // Any other name is offered to DefineProperties. DefinedRead then tells whether a defined
        // property of that name took the value; if not, the name is unknown.
        reader.BeginDefined(name);
        DefineProperties(reader);
        if (!reader.DefinedRead())
            TReader::UnknownProperty(name);
    }
}

void TGXCustomOutlookBar::ReadState(TReader &reader)
{
    // While set, UpdatePaint and the change events do nothing and the selection setters skip their
    // range checks.
    loading_ = true;
    try {
        while (!reader.EndOfList())
            ReadProperty(reader, reader.ReadPropName());
        reader.ReadListEnd();
    } catch (...) {
        // After a failure the bar keeps what was read so far. Loaded still runs to bring the
        // selection into range before the error goes on to the caller.
        loading_ = false;
        Loaded();
        throw;
    }
    // Must be cleared before Loaded, whose closing UpdatePaint returns at once while the flag is
    // set.
    loading_ = false;
    Loaded();
}

void TGXCustomOutlookBar::Loaded()
{
    // A stream may name a section or an item that it does not hold (or
    // that a fault kept out); the selection then starts empty.
    if (selectedButton_ < -1 || selectedButton_ >= GetCount())
        selectedButton_ = -1;
    // The test for a negative section comes first and keeps sections_ from being indexed with -1.
    if (selectedButton_ < 0 || selectedItem_ >= sections_[std::size_t(selectedButton_)]->Count())
        selectedItem_ = -1;
    if (selectedItem_ < -1)
        selectedItem_ = -1;
    for (const auto &section : sections_)
        for (const auto &item : section->items_)
            if (TCustomAction *action = item->Action())
                item->ActionChange(action, true);
    // With sections present but none selected, this opens section 0 and reports a change. For
    // example, two sections and a stored SelectedButton of 2 give -1 above, and then section 0
    // here.
    UpdatePaint();
}
