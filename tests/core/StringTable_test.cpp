/*
 * Checks the string table that LoadString and HasString read. Sample texts must come back byte for
 * byte, trailing spaces and Windows line breaks included, since they reach the user or files. A
 * fixed list of ids must all be present, and entries whose text is empty must stay distinct from
 * ids the table does not hold.
 */
#include <gtest/gtest.h>

#include "core/StringTable.h"

namespace
{

// An id paired with its expected text, compared as UTF-8.
struct Sample {
    int id;
    const char *text;
};

// Texts that reach the user or a file; line breaks and odd spacing are part of them.
const Sample samples[] = {
    {IDS_TYPE_HOLLOW_WALL, "HollowWall"},
    {IDS_PATTERN_BAR_TIP, "Left click to apply patterns to objects and text. \n Pattern Bar "},
    {IDS_DEFAULT_UNDO_LIMIT, "10"},
    {IDS_TEXTURE_FILTER, "All Files|*.bmp; *.jpg; *.png;*.png;*.gif|BMP (*.bmp)|*.bmp|JPEG (*.jpg; *.jpeg)|*.jpg;"
                         "*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|"},
    {IDS_LIBRARY_DOORS, "Library\\Doors Plan View.vlb"},
    {IDS_LIBRARY_FURNITURE, "Library\\Lounge room.vlb"},
    {IDS_IMPORT_NOT_ARCHITECTURE_FILE, "This is not an Architecture File"},
    {IDS_NOT_ARCHITECTURE_FILE, "This is not an Architecture file."},
    {IDS_UNTITLED, "Untitled"},
    {IDS_AREA_SQUARE_CENTIMETRES, "Square centimetres"},
    {IDS_AREA_SQUARE_METRES_CM, "Square Metres"},
    {IDS_UNIT_PIXEL, "pix"},
    {IDS_DEGREE, "deg"},
    {IDS_SAVE_CHANGES, "Save changes to\r\nthe document?"},
    {IDS_REPORT_LAYER, "\r\n\r\nLayer"},
    {IDS_CORRUPTED, "The file appears to be corrupted."},
    {IDS_LAYER_BASE, "Base"},
    {IDS_LAYER_BASE + 9, "Layer 9"},
    {IDS_DIFFERENT_VERSION, "This Drawing is of a Different Version."},
    {IDS_LIBRARY_EMPTY, "This Library File is currently Empty !"},
    {IDS_DEFAULT_UNIT, "5"},
    {IDS_DEFAULT_SCALE, "96"},
    {IDS_DEFAULT_HGRID, "12.00"},
    {IDR_DOCUMENT_TEMPLATE, "Vellumet\n\nUntitled\nVellumet Drawings (*.vdw)\n.vdw\nVellumet.Document\nVellumet.vdw"},
    {IDS_REPORT_NOTE, "Dimensions below relate to the horizontal and vertical screen dimensions of the object. "
                      "\nActual dimensions of rotated objects will be different."},
    {IDS_APP_TITLE, "Vellumet"},
};

// Reports the id when a text differs, since the texts alone do not show which entry failed.
TEST(StringTable, TextsAreVerbatim)
{
    for (const Sample &s : samples)
        EXPECT_EQ(LoadString(s.id), QString::fromUtf8(s.text)) << "id " << s.id;
}

// Checks presence only, not content, for each listed id.
TEST(StringTable, HoldsEveryCitedId)
{
    // The ids the program's messages, dialogs and menus use, whether or not code reaches them yet.
    const int cited[] = {1,   2,   3,   4,   5,   6,   7,   8,   11,  12,  15,  16,  17,   18,    19,    20,   21,
                         22,  23,  24,  26,  30,  31,  34,  38,  50,  51,  52,  53,  54,   55,    130,   132,  133,
                         134, 136, 137, 138, 139, 140, 141, 142, 144, 145, 146, 147, 148,  149,   150,   151,  160,
                         161, 162, 163, 164, 165, 166, 180, 181, 182, 184, 185, 186, 187,  190,   191,   192,  193,
                         194, 195, 196, 197, 198, 199, 200, 202, 300, 301, 302, 303, 7128, 40019, 40023, 57344};
    for (int id : cited)
        EXPECT_TRUE(HasString(id)) << "id " << id;
}

// LoadString gives an empty string both for an empty entry and for an unknown id, so only
// HasString tells them apart, for example IDS_TYPE_SPECIAL_LINE (true) and 135 (false).
TEST(StringTable, EmptyEntriesDifferFromUnknownIds)
{
    const struct {
        int id;
        bool present;
    } cases[] = {{IDS_TYPE_SPECIAL_LINE, true},
                 {IDS_TYPE_SPECIAL_ANGLE_LINE, true},
                 {0, false},
                 {135, false},
                 {-1, false},
                 {99999, false}};
    for (const auto &c : cases) {
        EXPECT_TRUE(LoadString(c.id).isEmpty()) << c.id;
        EXPECT_EQ(HasString(c.id), c.present) << c.id;
    }
}

} // namespace
