/*
 * Holds the program's texts in a compile-time array sorted by id and looks them up by binary
 * search. The build checks the sort order, so the lookup needs no run-time setup. LoadString,
 * HasString and StringIds all read the same array, and find is the only search.
 */
#include "core/StringTable.h"

#include <algorithm>
#include <iterator>

namespace
{
// Each entry points to a null-terminated UTF-16 literal that lives for the whole program, so
// entries own nothing.
struct Entry {
    int id;
    const char16_t *text;
};

// Sorted by id for the binary search.
constexpr Entry table[] = {
    {1, u"HollowWall"},
    {2, u"Left click to apply patterns to objects and text. \n Pattern Bar "},
    {3, u"Left click to apply colors to objects and text backgrounds. Right click to apply colors to object borders "
        u"and text. \n Color Bar"},
    {4, u"10"},
    {5, u"Maintain horizontal/vertical size ratio."},
    {6, u"Error reading DXF file."},
    {7, u"Error writing DXF file."},
    {8, u"Image file is invalid or empty."},
    {11, u"All Files|*.bmp; *.jpg; *.png;*.png;*.gif|BMP (*.bmp)|*.bmp|JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|PNG "
         u"(*.png)|*.png|GIF (*.gif)|*.gif|"},
    {12, u"Could not create texture from the specified file."},
    {15, u"Library\\Doors Plan View.vlb"},
    {16, u"Library\\Windows Plan View.vlb"},
    {17, u"Library\\Kitchen.vlb"},
    {18, u"Library\\Bathroom.vlb"},
    {19, u"Library\\Bedroom.vlb"},
    {20, u"Library\\Lounge room.vlb"},
    {21, u"Library\\Stairs.vlb"},
    {22, u"Library\\Cars.vlb"},
    {23, u"Library\\Trees Plan View.vlb"},
    {24, u"Library\\xxx.vlb"},
    {26, u"Please drag the mouse to define the size of the pasted object."},
    {30, u"Do you want to save the changes made to this library?"},
    {31, u"This is not an Architecture File"},
    {34, u"Untitled"},
    {38, u"Please choose Palette Size Mode"},
    {50, u"Square feet"},
    {51, u"Square Metres"},
    {52, u"Pixels"},
    {53, u"Square centimetres"},
    {54, u"Square Metres"},
    {55, u"Square Inches"},
    {130, u"Group"},
    {132, u"Text"},
    {133, u"Vector Text"},
    {134, u"Line"},
    {136, u"Rectangle"},
    {137, u"Rounded Rectangle"},
    {138, u"Ellipse"},
    {139, u"Arc"},
    {140, u"Arc Tangent"},
    {141, u"Arc Pie"},
    {142, u"Polygon"},
    {144, u"Closed Curve"},
    {145, u"Freehand"},
    {146, u"Wall"},
    {147, u"Image"},
    {148, u"Hollow Line"},
    {149, u"Studs"},
    {150, u""},
    {151, u""},
    {160, u"pix"},
    {161, u"cm"},
    {162, u"mm"},
    {163, u"in"},
    {164, u"deg"},
    {165, u"m"},
    {166, u"ft"},
    {180, u"Save changes to\r\nthe document?"},
    {181, u"Object list"},
    {182, u"\r\n\r\nLayer"},
    {184, u"The file appears to be corrupted."},
    {185, u"Please select a grouped object."},
    {186, u"This is not an Architecture file."},
    {187, u"Do you want to delete this object?"},
    {190, u"Base"},
    {191, u"Layer 1"},
    {192, u"Layer 2"},
    {193, u"Layer 3"},
    {194, u"Layer 4"},
    {195, u"Layer 5"},
    {196, u"Layer 6"},
    {197, u"Layer 7"},
    {198, u"Layer 8"},
    {199, u"Layer 9"},
    {200, u"This Drawing is of a Different Version."},
    {202, u"This Library File is currently Empty !"},
    {300, u"5"},
    {301, u"96"},
    {302, u"12.00"},
    {303, u"12.00"},
    {7128, u"Vellumet\n\nUntitled\nVellumet Drawings (*.vdw)\n.vdw\nVellumet.Document\nVellumet.vdw"},
    {40019, u"Dimensions below relate to the horizontal and vertical screen dimensions of the object. \nActual "
            u"dimensions of rotated objects will be different."},
    {40023, u"Save the current palette as the default palette? The current default palette will be overwritten."},
    {50000, u"The drawing was not saved."},
    {50001, u"The file could not be opened."},
    {50002, u"The picture could not be written."},
    {50003, u"The file on disk was left as it was."},
    {50004, u"The file could not be written."},
    {50005, u"The file name has none of the extensions the drawing can be exported to:"},
    {50010, u"The drawing could not be printed."},
    {50040, u"This library already holds 1024 objects, as many as a library file can hold. The object was not "
            u"added; please add it to another library."},
    {50041, u"The library was not saved."},
    {57344, u"Vellumet"},
};

// An entry added out of order fails the build here, instead of making lookups silently miss
// neighbouring ids.
static_assert(std::is_sorted(std::begin(table), std::end(table),
                             [](const Entry &a, const Entry &b) { return a.id < b.id; }),
              "the lookup relies on ascending ids");

// Returns a pointer into the static table, valid for the program's life, or nullptr.
const Entry *find(int id)
{
    // lower_bound returns the first entry whose id is not below the key, or the end.
    auto it =
        std::lower_bound(std::begin(table), std::end(table), id, [](const Entry &e, int key) { return e.id < key; });
    // The id must match exactly: looking up 25 lands on entry 26, which is rejected, so gaps in
    // the numbering give nullptr.
    return it != std::end(table) && it->id == id ? it : nullptr;
}
} // namespace

// An unknown id gives an empty text, the same as entries 150 and 151 give; HasString tells the two
// cases apart.
QString LoadString(int id)
{
    const Entry *entry = find(id);
    // fromUtf16 reads up to the terminator, so embedded "\r\n" and "\n" come through as real
    // characters.
    return entry ? QString::fromUtf16(entry->text) : QString();
}

// Answers with the same search, true even for entries whose text is empty.
bool HasString(int id)
{
    return find(id) != nullptr;
}

// The result follows table order, which the static_assert keeps ascending.
std::vector<int> StringIds()
{
    std::vector<int> ids;
    // Reserving the table's size means the loop never reallocates.
    ids.reserve(std::size(table));
    for (const Entry &e : table)
        ids.push_back(e.id);
    return ids;
}
