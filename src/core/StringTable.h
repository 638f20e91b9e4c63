#pragma once
#include <QString>
#include <vector>

// The program's string table: messages, display names and default values, keyed by the ids the
// rest of the program cites. Texts are stored with their line breaks as real characters ("\r\n"
// is CR LF); "\n" inside a palette tip separates the status-bar text from the tool tip.

// Display names of object kinds.
constexpr int IDS_TYPE_HOLLOW_WALL = 1;
constexpr int IDS_TYPE_GROUP = 130;
constexpr int IDS_TYPE_TEXT = 132;
constexpr int IDS_TYPE_VECTOR_TEXT = 133;
constexpr int IDS_TYPE_LINE = 134;
constexpr int IDS_TYPE_RECTANGLE = 136;
constexpr int IDS_TYPE_ROUNDED_RECTANGLE = 137;
constexpr int IDS_TYPE_ELLIPSE = 138;
constexpr int IDS_TYPE_ARC = 139;
constexpr int IDS_TYPE_ARC_TANGENT = 140;
constexpr int IDS_TYPE_ARC_PIE = 141;
constexpr int IDS_TYPE_POLYGON = 142;
constexpr int IDS_TYPE_CLOSED_CURVE = 144;
constexpr int IDS_TYPE_FREEHAND = 145;
constexpr int IDS_TYPE_WALL = 146;
constexpr int IDS_TYPE_IMAGE = 147;
constexpr int IDS_TYPE_HOLLOW_LINE = 148;
constexpr int IDS_TYPE_STUDS = 149;
constexpr int IDS_TYPE_SPECIAL_LINE = 150;       // empty text
constexpr int IDS_TYPE_SPECIAL_ANGLE_LINE = 151; // empty text

// Palette tips and dialog texts.
constexpr int IDS_PATTERN_BAR_TIP = 2;
constexpr int IDS_COLOR_BAR_TIP = 3;
constexpr int IDS_MAINTAIN_RATIO = 5;
constexpr int IDS_TEXTURE_FILTER = 11;

// Defaults.
constexpr int IDS_DEFAULT_UNDO_LIMIT = 4;
constexpr int IDS_DEFAULT_UNIT = 300;
constexpr int IDS_DEFAULT_SCALE = 301;
constexpr int IDS_DEFAULT_HGRID = 302;
constexpr int IDS_DEFAULT_VGRID = 303;

// Messages.
constexpr int IDS_DXF_READ_ERROR = 6;
constexpr int IDS_DXF_WRITE_ERROR = 7;
constexpr int IDS_INVALID_IMAGE = 8;
constexpr int IDS_TEXTURE_FAILED = 12;
constexpr int IDS_DRAG_PASTE_SIZE = 26;
constexpr int IDS_SAVE_LIBRARY_CHANGES = 30;
constexpr int IDS_IMPORT_NOT_ARCHITECTURE_FILE = 31;
constexpr int IDS_CHOOSE_PALETTE_SIZE = 38;
constexpr int IDS_SAVE_CHANGES = 180;
constexpr int IDS_CORRUPTED = 184;
constexpr int IDS_SELECT_GROUP = 185;
constexpr int IDS_NOT_ARCHITECTURE_FILE = 186;
constexpr int IDS_DELETE_LIBRARY_OBJECT = 187;
constexpr int IDS_DIFFERENT_VERSION = 200;
// Our own: failures of the drawing file itself, shown with the path and the system's reason.
constexpr int IDS_DRAWING_NOT_SAVED = 50000;
constexpr int IDS_FILE_NOT_OPENED = 50001;
constexpr int IDS_PICTURE_NOT_WRITTEN = 50002;
constexpr int IDS_OLD_FILE_KEPT = 50003;
constexpr int IDS_FILE_NOT_WRITTEN = 50004;
constexpr int IDS_EXPORT_UNKNOWN_FORMAT = 50005;
constexpr int IDS_NOT_PRINTED = 50010;
// Our own: a library whose offset table is full, and library files that could not be written.
constexpr int IDS_LIBRARY_FULL = 50040;
constexpr int IDS_LIBRARY_NOT_SAVED = 50041;
constexpr int IDS_LIBRARY_EMPTY = 202;
constexpr int IDS_SAVE_DEFAULT_PATTERNS = 40023;

// Shipped library paths, relative to the application folder, one per library command.
constexpr int IDS_LIBRARY_DOORS = 15;
constexpr int IDS_LIBRARY_WINDOWS = 16;
constexpr int IDS_LIBRARY_KITCHEN = 17;
constexpr int IDS_LIBRARY_BATHROOM = 18;
constexpr int IDS_LIBRARY_BEDROOM = 19;
constexpr int IDS_LIBRARY_FURNITURE = 20;
constexpr int IDS_LIBRARY_STAIRS = 21;
constexpr int IDS_LIBRARY_CARS = 22;
constexpr int IDS_LIBRARY_TREES = 23;
constexpr int IDS_LIBRARY_OTHER = 24;

// Document and application.
constexpr int IDS_UNTITLED = 34;
constexpr int IDS_LAYER_BASE = 190; // 191..199 are "Layer 1".."Layer 9"
constexpr int IDR_DOCUMENT_TEMPLATE = 7128;
constexpr int IDS_APP_TITLE = 57344;

// Object report.
constexpr int IDS_REPORT_OBJECT_LIST = 181;
constexpr int IDS_REPORT_LAYER = 182;
constexpr int IDS_REPORT_NOTE = 40019;

// Unit and area names.
constexpr int IDS_AREA_SQUARE_FEET = 50;
constexpr int IDS_AREA_SQUARE_METRES_CM = 51;
constexpr int IDS_AREA_PIXELS = 52;
constexpr int IDS_AREA_SQUARE_CENTIMETRES = 53;
constexpr int IDS_AREA_SQUARE_METRES = 54;
constexpr int IDS_AREA_SQUARE_INCHES = 55;
constexpr int IDS_UNIT_PIXEL = 160;
constexpr int IDS_UNIT_CENTIMETRE = 161;
constexpr int IDS_UNIT_MILLIMETRE = 162;
constexpr int IDS_UNIT_INCH = 163;
constexpr int IDS_DEGREE = 164;
constexpr int IDS_UNIT_METRE = 165;
constexpr int IDS_UNIT_FOOT = 166;

// The text of entry id; empty for an id the table does not hold.
QString LoadString(int id);
// Whether the table holds id (some entries are empty on purpose).
bool HasString(int id);
// Every id of the table, ascending.
std::vector<int> StringIds();
