// vtdb_lib.dll: the parts-and-materials catalogue. This header is all that a host includes.
//
// It is for C++: a C compiler stops at its namespace and at extern "C". A C host declares the
// functions that it calls itself, as docs/host-guide.md shows.
//
// Unless a function says otherwise:
//   - It needs a library object, which exists from VTDB_Init or VTDB_Init2 to VTDB_Terminate.
//     Without one it does nothing and returns its failure value.
//   - It returns 1 for success and 0 for failure. Reasons go to the log, if logging is on.
//   - It runs on the calling thread, and the host makes one call at a time. It never throws.
//   - Buffers are the caller's, and their lengths count wide characters with the terminator. A text
//     is cut to fit and always terminated. A null output is skipped.
//   - Outputs are written only on success: after a failure or a cancelled dialog they hold what
//     they held before.
//   - `kind` is 0 for 3D parts (.v3d) and 1 for materials (.vtb).

#pragma once

struct HWND__;

namespace Gdiplus {
class Bitmap;
}

#define VTDB_API extern "C"

// Nine functions are exported under the names that Microsoft's compiler gives to C++ functions, and
// GetProcAddress finds them only by those names; docs/host-guide.md lists them. A compiler that
// defines _MSC_VER (also clang for Microsoft's ABI) asks for these names, which
// lib/msvc/vtdb_lib.lib serves. Other compilers ask for the C names, to which only MinGW's
// lib/libvtdb_lib.dll.a leads.
#ifdef _MSC_VER
#define VTDB_DECORATED_API
#else
#define VTDB_DECORATED_API extern "C"
#endif

// ------------------------------------------------------------------- Life cycle and catalogue file

// Creates the library object; does nothing while one exists. `product_code` is in code page 932.
// The registry value IndexDBDir, when set, replaces `database_path`. `owner` owns the library's
// dialogs and may be null. Initialise and terminate on the same thread. A second initialisation,
// also with another language, changes nothing until VTDB_Terminate.
//
// A missing catalogue is restored by the first later call that connects, not here. Once opening it
// has failed, even for a missing file, the style list, the id-to-name maps and the level-1 folder
// lists are not loaded again until the DLL is loaded anew.
VTDB_API void __stdcall VTDB_Init(const char* product_code, const wchar_t* database_path,
                                  HWND__* owner);

// As VTDB_Init, with the interface language (1033 English, 1041 Japanese; anything else follows
// the calling thread): the language of the names of folders and rows, and of how search words
// match. The filter choices do not follow it (see VTDB_FilterGetAt). It also loads the id-to-name
// maps that VTDB_SelectDB2 and VTDB_SelectDB4 need.
VTDB_DECORATED_API void __stdcall VTDB_Init2(const char* product_code, const wchar_t* database_path,
                                             HWND__* owner, int language);

// Destroys the library object, and with it every bitmap that the library still owns. Call it before
// the DLL is unloaded.
VTDB_API void __stdcall VTDB_Terminate();

// Loads the id-to-name maps again, as is due after files or folders were added, and closes the
// connection.
VTDB_API void __stdcall VTDB_ReloadMap();

// Replaces the common data folder. Unlike most functions, it returns 0 when the path was stored,
// and also without a library object. A null path or one of 260 characters or more empties the
// setting and gives another value.
VTDB_API int __stdcall VTDB_SetCommonDataPath(const wchar_t* path);

// Replaces the window that owns the library's dialogs and message boxes.
VTDB_API void __stdcall VTDB_SetParent(HWND__* owner);

// Opens the catalogue anew. It first cancels a compaction of the file, also one in another process,
// and restores a missing file from the installed template; a message box tells when that fails, and
// the call waits until the user closes it. Most functions do this by themselves when no connection
// is open, and so show the same box.
VTDB_API int __stdcall VTDB_ConnectDB();

// Opens the catalogue as it is, unless a connection is open.
VTDB_API void __stdcall VTDB_DbOpen();

// Both close the connection.
VTDB_API void __stdcall VTDB_DbClose();
VTDB_API int __stdcall VTDB_DisconnectDB();

// Frees the unused space in the catalogue, dispatching the thread's messages meanwhile. Returns 1
// when done, and without a library object; 0 when it failed, was cancelled or met another
// process's write, all of which leave the content as it was; -1 when its hidden dialog cannot be
// created. A read-only file is made writable. It needs free disk space for two compact copies.
VTDB_API int __stdcall VTDB_CompactDatabase();

// The id of a folder by its path (level 1, as in \PARTS\01LIVING\) or its name on disk (levels 2
// and 3). Returns -1 when there is none, and 0 when the catalogue cannot be opened.
VTDB_API int __stdcall VTDB_GetIDFromTable(int kind, int level, const wchar_t* name);

// The display name of a folder of level 1 to 4, or `disk_name` itself when it is unknown. The name
// is spelt as the catalogue stores it, in upper case: 01SEATING, and at level 1 the path, as in
// \PARTS\01LIVING\. The name on disk (01Seating) is not found. The names are read once while the
// DLL is loaded: by the first initialisation or, when that could not read them, by the first call
// that finds a connection open. VTDB_ReloadMap does not read them again, nor does a later
// initialisation: folders registered since keep their disk names here until the DLL is loaded anew.
VTDB_API void __stdcall VTDB_FolderNameConvert(int level, const wchar_t* disk_name, wchar_t* name,
                                               int name_length);

// Forget the pending maker names, or write them to the table Maker and close the connection.
VTDB_API void __stdcall VTDB_ClearMaker();
VTDB_API int __stdcall VTDB_UpdateMaker();

// --------------------------------------------------------------------------------------- Selection

// A list of ids is an array and its count; a null array or a count below 1 is an empty list. The
// library never writes to one.

// Replaces the result by the files of a kind that lie in the given folders and pass the filters,
// and closes the connection. Returns the number of rows at once, while a thread still loads them;
// they show the catalogue as it was at this call. After a failure the result is empty, except that
// the old one stays when its loader does not stop within three seconds. The names come from the
// maps of VTDB_Init2 and VTDB_ReloadMap.
//   - An empty list asks for every folder of its level, as does a level-2 list of zeros only. A
//     level's exclusions count only while its own list is empty.
//   - `sort`: 2 newest first, 3 widest, 4 by ORDER_NUM, 5 tallest, anything else by folder.
//   - `with_online_rows` adds the files that are not on disk but can be downloaded.
//   - Kind 2 lists the styles of the family in the style filter, with their folders under the
//     exterior (first level-2 id 1001) or the interior (1002) changer folder.
//   - `selection_id` names the selection in the log.
VTDB_DECORATED_API int __stdcall VTDB_SelectDB2(
    int kind, int* folder1_ids, int folder1_count, int* folder2_ids, int folder2_count,
    int* folder3_ids, int folder3_count, int* exclude1_ids, int exclude1_count, int* exclude2_ids,
    int exclude2_count, int* exclude3_ids, int exclude3_count, int sort, int with_online_rows);
VTDB_DECORATED_API int __stdcall VTDB_SelectDB2Ex(int kind, int* folder1_ids, int folder1_count,
                                                  int* folder2_ids, int folder2_count,
                                                  int* folder3_ids, int folder3_count,
                                                  int* exclude1_ids, int exclude1_count,
                                                  int* exclude2_ids, int exclude2_count,
                                                  int* exclude3_ids, int exclude3_count, int sort,
                                                  int with_online_rows, int selection_id);

// The same with level-4 folders. With any of them, or with `join_level4`, a file is listed once for
// each of its level-4 folders and not at all without one.
VTDB_API int __stdcall VTDB_SelectDB4(int kind, int* folder1_ids, int folder1_count,
                                      int* folder2_ids, int folder2_count, int* folder3_ids,
                                      int folder3_count, int* folder4_ids, int folder4_count,
                                      int* exclude1_ids, int exclude1_count, int* exclude2_ids,
                                      int exclude2_count, int* exclude3_ids, int exclude3_count,
                                      int sort, int with_online_rows, int join_level4);
VTDB_DECORATED_API int __stdcall VTDB_SelectDB4Ex(
    int kind, int* folder1_ids, int folder1_count, int* folder2_ids, int folder2_count,
    int* folder3_ids, int folder3_count, int* folder4_ids, int folder4_count, int* exclude1_ids,
    int exclude1_count, int* exclude2_ids, int exclude2_count, int* exclude3_ids,
    int exclude3_count, int sort, int with_online_rows, int join_level4, int selection_id);

// As VTDB_SelectDB2, but it needs no maps, sorts by display name where that sorts by file name, and
// takes `sort` 1 for the most popular first. `with_online_rows` also adds this product's contents.
VTDB_API int __stdcall VTDB_SelectDB(int kind, int* folder1_ids, int folder1_count,
                                     int* folder2_ids, int folder2_count, int* folder3_ids,
                                     int folder3_count, int* exclude1_ids, int exclude1_count,
                                     int* exclude2_ids, int exclude2_count, int* exclude3_ids,
                                     int exclude3_count, int sort, int with_online_rows);

// Saves the last selection with its filters on a stack, and resets the filters. Fails before the
// first selection.
VTDB_API int __stdcall VTDB_PushSelectParam();

// Restores the filters saved last and repeats their selection as VTDB_SelectDB, so without level-4
// folders. Fails only when the stack is empty.
VTDB_API int __stdcall VTDB_PopSelectParam();

// Whether later selections leave out the right-hand twins of left-hand parts.
VTDB_API void __stdcall VTDB_HideRMode(int hide);

// ------------------------------------------------------------------------------------- Result rows

// An index is clamped to the result. A reader waits for its row, about 2.5 seconds at most, and
// fails when the row does not come or the result is empty.

// The buffers hold 260 characters each. `absent` becomes 1 for a file that is not on disk. The
// folder path is relative to the common data folder, begins and ends with a backslash and is in
// upper case, as in \PARTS\01LIVING\01SEATING\. Under maker folders it ends in the maker's
// folder, the maker's Japanese name as on disk, in either language; for ナイキ it is NAIKI where
// the file lies there and not in ナイキ. After VTDB_SelectDB, `folder4_id` receives the row's
// FILE_ID. Sizes are millimetres.
VTDB_API int __stdcall VTDB_GetAt(int index, int* absent, wchar_t* file_name, wchar_t* folder_path,
                                  wchar_t* display_name);
VTDB_API int __stdcall VTDB_GetAtWithFolder4(int index, int* absent, wchar_t* file_name,
                                             wchar_t* folder_path, wchar_t* display_name,
                                             int* folder4_id);
// VTDB_GetAtWithSize returns nothing, and a failure writes nothing: only outputs that the caller
// has filled beforehand show one.
VTDB_DECORATED_API void __stdcall VTDB_GetAtWithSize(int index, int* absent, wchar_t* file_name,
                                                     wchar_t* folder_path, wchar_t* display_name,
                                                     int* width, int* depth, int* height);

// The buffers' lengths: summary 1360, price 32, special and material 48, remark 288, style 80, url
// 2084, all others 96. For a row without a style, `style` receives an empty text after
// VTDB_SelectDB2 and VTDB_SelectDB4, and is left alone after VTDB_SelectDB. With `right_hand`, a
// left-hand part gives the name, the model and the remark of its right-hand twin.
VTDB_API int __stdcall VTDB_GetAttr(int index, wchar_t* summary, wchar_t* maker, wchar_t* series,
                                    wchar_t* name, wchar_t* model, wchar_t* color, wchar_t* price,
                                    wchar_t* /*unused*/, wchar_t* width, wchar_t* depth,
                                    wchar_t* height, wchar_t* special, wchar_t* material,
                                    wchar_t* remark, wchar_t* style, wchar_t* url, int right_hand);

// Null when the row has none. It has a badge while the file is absent, as of this call. The bitmap
// is the library's, and lives until the next selection.
VTDB_API Gdiplus::Bitmap* __stdcall VTDB_GetThumbnail(int index);

// The row of the file at `path`, in any case. The path is full, or relative to the common data
// folder and then begins with a backslash, as VTDB_GetAt's folder path does. -1 when there is none,
// or when the whole result does not load within the wait.
VTDB_DECORATED_API int __stdcall VTDB_GetIndex(const wchar_t* path);

// The attributes of the first file with the name that ends `path`. `display_name` holds 260
// characters, the others as for VTDB_GetAttr. `thumbnail` receives 0 or a Gdiplus::Bitmap*, which
// the caller deletes before VTDB_Terminate, which ends the library's session of GDI+, unless the
// host runs GDI+ itself. docs/host-guide.md says how a host of another compiler deletes it.
VTDB_API int __stdcall VTDB_GetAttrFromFileName(const wchar_t* path, wchar_t* display_name,
                                                wchar_t* summary, wchar_t* maker, wchar_t* series,
                                                wchar_t* name, wchar_t* model, wchar_t* color,
                                                wchar_t* price, wchar_t* width, wchar_t* depth,
                                                wchar_t* height, wchar_t* special,
                                                wchar_t* material, wchar_t* remark, wchar_t* style,
                                                wchar_t* url, int* thumbnail);

// The first 7 characters of the online id of the file with that name, or an empty text, which is
// still a success. `cloud_id` holds 9 characters.
VTDB_DECORATED_API int __cdecl VTDB_GetCloudIDByFileName(const wchar_t* path, wchar_t* cloud_id);

// ----------------------------------------------------------------------------------------- Filters

// The slots, which narrow every later selection:
//   0 maker   id    a maker's; -1 any, -2 branded, -3 non-branded
//   1 width   text  a size text from VTDB_FilterGetAt or VTDB_CustomFilterDialog
//   2 colour  id    the index of a colour choice plus 1; -1 any
//   3 height  text  a size text
//   4 style   text  the name of a family in family.ini
//   5 words   text  all must occur, whatever their width, case or kana; as whole words when the
//                   interface language of VTDB_Init2 is English
// A size text is read in the calling thread's resource language, as inches when it has an inch sign
// and else as millimetres. An empty text leaves the search words as they are: delete the slot.
VTDB_API int __stdcall VTDB_SetFilter(int slot, const wchar_t* text);
VTDB_DECORATED_API int __stdcall VTDB_SetFilterByID(int slot, int id);
VTDB_API void __stdcall VTDB_DeleteFilter(int slot);
VTDB_API void __stdcall VTDB_ResetFilter();

// The number of choices for a slot of 0 to 3. For slot 0 it first lists the makers of the online
// contents in the folders, which are given as for a selection: files indexed from disk without a
// cloud id add no maker, so that a catalogue of such files offers only "All Manufacturers",
// "Branded" and "Non-Branded". Under a product code that begins with 238, the maker of every file
// in the folders counts, and the list ends without those two. Its texts do not follow the
// interface language: see VTDB_FilterGetAt.
VTDB_API int __stdcall VTDB_ListUpFilterByID(int slot, const int* folder1_ids, int folder1_count,
                                             const int* folder2_ids, int folder2_count,
                                             const int* folder3_ids, int folder3_count,
                                             const int* exclude1_ids, int exclude1_count,
                                             const int* exclude2_ids, int exclude2_count,
                                             const int* exclude3_ids, int exclude3_count);
VTDB_API int __stdcall VTDB_ListUpFilterByID4(int slot, const int* folder1_ids, int folder1_count,
                                              const int* folder2_ids, int folder2_count,
                                              const int* folder3_ids, int folder3_count,
                                              const int* folder4_ids, int folder4_count,
                                              const int* exclude1_ids, int exclude1_count,
                                              const int* exclude2_ids, int exclude2_count,
                                              const int* exclude3_ids, int exclude3_count);

// Copies a choice's text. Returns the id of a maker choice, the index of a colour, and 0 for a
// size; -1 for an index beyond the choices, and 0 for a slot that has none. The maker choice "All
// Manufacturers" has the id -1 too: tell the end of the list by the count. The fixed choices ("All
// Manufacturers", "Branded", "Non-Branded", the sizes and colours) come in the language of Windows
// (the calling thread's resource language), whatever the language of VTDB_Init2; a maker's name is
// always its Japanese one, and the makers are sorted by it.
VTDB_API int __stdcall VTDB_FilterGetAt(int slot, int index, wchar_t* text, int text_length);

// The swatch of a colour choice, which stays the library's; null for anything else.
VTDB_API Gdiplus::Bitmap* __stdcall VTDB_GetFilterImage(int slot, int index);

// Lets the user change six sizes in millimetres, -1 for none, and returns 1 after OK. The dialog's
// top-left corner is placed at (x, y) on the screen, unless x is CW_USEDEFAULT.
VTDB_API int __stdcall VTDB_CustomSizeFilterDialog(int x, int y, int* min_width, int* max_width,
                                                   int* min_depth, int* max_depth, int* min_height,
                                                   int* max_height);

// The same dialog, empty, for slot 1 or 3. After OK it sets the slot and copies its size text.
VTDB_API int __stdcall VTDB_CustomFilterDialog(int slot, int x, int y, wchar_t* text,
                                               int text_length);

// ----------------------------------------------------------------------------------------- Folders

// Each kind has a list for each level: 1 to 4 for parts, 1 to 3 for materials. Level 1 is loaded by
// the initialisation, the others on request. Level-1 folder 2 is the common folder, whose folders
// are offered beside those of the others.

// Finds a folder in the list of its level and loads the list below it. At level 4 it only looks for
// `folder3_id` in the level-4 list.
VTDB_API int __cdecl VTDB_SetFolderByID(int level, int folder1_id, int folder2_id, int kind);
VTDB_API int __cdecl VTDB_SetFolderByID4(int level, int folder1_id, int folder2_id, int folder3_id,
                                         int kind);

// Levels 1 and 2 empty the lists of levels 2 and 3, levels 3 and 4 their own. Returns 0.
VTDB_API int __cdecl VTDB_ResetFolder(int level, int kind);

// Loads the list of level 2 or 3 below the given folders; at level 1 it hides the excluded ones.
// Returns the number of entries to read. `flags`: 1 loads level 3 without looking for its parent in
// the level-2 list; at level 2, 2 loads the list of VTDB_GetFolder23 instead, and 4, with a level-1
// id, that of VTDB_GetFolder234.
VTDB_API int __stdcall VTDB_EnumFolderByID(int level, const int* folder1_ids, int folder1_count,
                                           const int* folder2_ids, int folder2_count, int kind,
                                           const int* exclude1_ids, int exclude1_count,
                                           const int* exclude2_ids, int exclude2_count,
                                           const int* exclude3_ids, int exclude3_count, int flags);

// At level 1 it counts hidden folders too.
VTDB_API int __cdecl VTDB_GetFolderCount(int level, int kind);

// One entry of a list, not counting hidden ones. What lies under the common folder has its id in
// `id_under2`, and -1 in `id` unless it lies under another too. `with_level1_path` puts the level-1
// folder before the name on disk of a level-2 folder.
VTDB_API int __cdecl VTDB_GetFolder(int level, int index, int kind, int* id, int* id_under2,
                                    int* parent_id, int* is_under2, wchar_t* name, int name_length,
                                    wchar_t* disk_name, int disk_name_length, int with_level1_path);

// A level-2 folder with one of its level-3 folders; id 0 and no names when it has none.
VTDB_DECORATED_API int __cdecl VTDB_GetFolder23(int index, int kind, int* folder1_id,
                                                int* folder2_id, wchar_t* name2, int name2_length,
                                                wchar_t* disk_name2, int disk_name2_length,
                                                int* folder3_id, wchar_t* name3, int name3_length,
                                                wchar_t* disk_name3, int disk_name3_length,
                                                int with_level1_path);

// The same for the office palette, down to level 4.
VTDB_API int __cdecl VTDB_GetFolder234(int index, int kind, int* folder1_id, int* folder2_id,
                                       wchar_t* name2, int name2_length, wchar_t* disk_name2,
                                       int disk_name2_length, int* folder3_id, wchar_t* name3,
                                       int name3_length, wchar_t* disk_name3, int disk_name3_length,
                                       int* folder4_id, wchar_t* name4, int name4_length,
                                       wchar_t* disk_name4, int disk_name4_length,
                                       int with_level1_path);

// The level-4 folder of the file at `path`. A `*folder4_id` of 0 or more admits only that folder, a
// negative one is replaced by the id. Needs an open connection.
VTDB_API int __cdecl VTDB_GetFolder4(const wchar_t* path, int is_texture, int* folder4_id,
                                     wchar_t* name, int name_length);

// The names of a folder of level 1 to 3. `*parent_id` becomes -1 at level 1, must hold the level-1
// folder at level 2, and with `with_path` receives the level-2 folder at level 3. `with_path` puts
// the folders above, but for \PARTS\ or \TEXTURE\, before the name on disk. Needs an open
// connection.
VTDB_API int __stdcall VTDB_GetFolderNameByID(int kind, int level, int id, int* parent_id,
                                              wchar_t* name, int name_length, wchar_t* disk_name,
                                              int disk_name_length, int with_path);

// ---------------------------------------------------------------------------------------- Indexing

// Files lie below the common data folder, and their paths have at most 259 characters:
//
//   \PARTS\level 1\level 2[\level 3[\level 4]]\name.v3d
//   \TEXTURE\level 2[\level 3[\level 4]]\name.vtb
//
// A path that begins with \PARTS\ or \TEXTURE\, in any case, with / or \ and without a drive, is
// relative to the common data folder, as VTDB_GetAt's folder path is; every path that these calls
// take may have this form, the side-car path too. Other relative paths name no file.
//
// Under a product code that begins with "238", a maker's folder stands where level 4 would. Parts
// are read through vv3d_propwin.dll, which is loaded by that name and stays loaded; without it only
// materials can be indexed. The rows of one file are written all or not at all. Call VTDB_ReloadMap
// before selecting what was added.

// A maker's folder is the maker's only when its name is the maker's JP name, or NAIKI for ナイキ,
// but for letter case. In another width or kana it is no maker's, and a file in it has no place.

// Registers the level-2 and level-3 folders of a file's path; the file need not exist. A level-3
// name that is registered under any parent is not registered again, nor is anything of a level-2
// name or a maker's folder that is registered only in another width or kana. A path that is no .v3d
// or .vtb file's succeeds without effect; one that does not lie in a registered level-1 folder of
// the common data folder fails. The second form also registers the maker's folder. When no new
// level-3 id can be had, as when the level-2 folder's block of 1000 ids has none left above the
// largest in use (see docs/formats.md), the call returns 0 and writes nothing, not even the level-2
// folder.
VTDB_API int __stdcall VTDB_AddFolder(const wchar_t* path);
VTDB_API int __stdcall VTDB_AddFolderForQELEvent(const wchar_t* path);

// Adds one .v3d or .vtb file, whose folders must be registered. A file that is in the catalogue
// stays as it is, and gives 1 too, as does one that would lie in the same folders and under the
// same name as a row or a file of another. Returns -1 when the file is missing or open elsewhere.
VTDB_API int __stdcall VTDB_AddPartsEx(const wchar_t* path);

// Adds the new files in and below a folder of level 1 to 3, and closes the connection. Kinds 3 and
// 4 add .vwd files by name. It knows no maker folders and skips hidden entries. A file that cannot
// be read or whose folders are not registered is skipped and does not change the result; one whose
// rows cannot be written gives 0. What was added before a failure stays. So without
// vv3d_propwin.dll, a walk of parts adds none and still returns 1.
VTDB_API int __cdecl VTDB_AddFiles(int kind, int level, int folder_id);

// Tells the catalogue what the host has done to one file.
//
//   mode  event      needs     the old path's row  the new path's row
//   0     moved      both      marked missing      refreshed, else copied from the old, else read
//   1     copied     both      kept                the same
//   2     rewritten  new_path  kept                read from the file
//   3     added      new_path  kept                as in mode 0
//   4     deleted    old_path  marked missing      none
//
// A refreshed row is marked present and takes the file's dates. The XML file at `side_car_path`,
// which may be null, gives a copied or read row its cloud id. `old_row` and `new_row` are the
// files' indexes in the current selection, whose absent flags follow; negative for none. The
// level-4 ids, 0 for the file's own, are ignored under maker folders. A new path without a row
// fails where VTDB_AddPartsEx would find a folder unregistered, but for a level-4 folder of another
// spelling: such a file is read without a level-4 link.
VTDB_API int __stdcall VTDB_UpdateIndex4(int mode, const wchar_t* old_path,
                                         const int* old_folder4_id, const wchar_t* new_path,
                                         const int* new_folder4_id, const wchar_t* side_car_path,
                                         int old_row, int new_row);
VTDB_API int __stdcall VTDB_UpdateIndex(int mode, const wchar_t* old_path, const wchar_t* new_path,
                                        const wchar_t* side_car_path, int old_row, int new_row);

// Reads an indexed file again; its row keeps its id and loses its cloud id. A file that is not
// indexed is left alone and gives 1 too. Returns -1 when the file is missing or open elsewhere.
VTDB_API int __cdecl VTDB_UpdatePartsInfo(const wchar_t* path);

// The functions from here to the end of the section close the connection. A path that cannot be
// tested, because it is too long or access to it fails, never counts as missing. Nothing is removed
// while the data folder itself is missing.

// Marks the files of one folder of level 1 to 3, or of all folders, as present or missing.
VTDB_API int __cdecl VTDB_UpdateFileExists(int kind, int level, int folder_id);
VTDB_API int __stdcall VTDB_UpdateFileExistsAll();

// Removes the level-3 folders that are gone, and unlists such level-2 folders. Their files' rows
// stay, and so do a few folders that the applications count on.
VTDB_API int __stdcall VTDB_DeleteNonExistentFolderRecords();

// Removes the files without a cloud id that are gone. One that was indexed by the functions above
// counts as gone only when its folder is, so call this before the clean-up of folders.
VTDB_API int __stdcall VTDB_DeleteNonExistentPartsRecords();

// Renumbers the level-2 part folders by name, those with an id above 30001 first.
VTDB_API int __stdcall VTDB_UpdateFolderNumber();

// ----------------------------------------------------------------- Account and connection settings

// Logs in to the online parts service: with the saved login while the user is marked as logged in,
// otherwise through the login dialog. When the saved login fails, a message box says so and the
// user is logged out. An attempt blocks for 30 seconds at most, and sets WinINet's connect time-out
// to 3 seconds for the whole process. `reserved` must be 0, here and below.
VTDB_API int __stdcall VTDB_Login(int reserved);

// Shows the account, and logs the user out if they choose to. Works without a library object.
VTDB_API int __stdcall VTDB_Logout(int reserved);

// Whether the user is logged in, and under which address (empty when not). A session that is
// missing or older than 20 hours is renewed over the network first; nothing is shown when that
// fails.
VTDB_API int __stdcall VTDB_GetLoginStatus(int reserved, int* logged_in, wchar_t* email,
                                           int email_length);

// The address from which the host can fetch a row of the last selection, and a name for the zip
// file, in buffers of 260 characters. The address holds the session id: keep it out of logs, and
// call VTDB_Login or VTDB_GetLoginStatus first. Fails, leaving both buffers as they were, when the
// user is not marked as logged in, the address does not fit or the name would be a path.
VTDB_API int __stdcall VTDB_GetDownloadURL(int index, wchar_t* url, wchar_t* zip_name);

// Tells a user who is not logged in that cloud materials need a login. Returns 1 for OK, 2 when the
// dialog was closed, 3 after it has led to VTDB_Login, and 0 when nothing was shown.
VTDB_API int __stdcall VTDB_ShowPVLoginInfoDialog();

// The suite's proxy for HTTPS (`secure`) or plain HTTP, in three buffers of 512 characters. The
// address is "host:port", the host alone, or empty when only the other protocol has a proxy.
// Returns 0, leaving the buffers as they were, when the system's configuration applies. Works
// without a library object.
VTDB_API int __stdcall VTDB_DVProxyData(int secure, wchar_t* address, wchar_t* user,
                                        wchar_t* password);

// The dialog for the connection settings of the whole suite. It has no owner, so it disables none
// of the host's windows. Returns 1 when the settings were confirmed and 2 when it was cancelled.
VTDB_API int __stdcall VTDB_DVProxySetEx();

// When the suite's update program checks for updates. Reading leaves both outputs as they were when
// nothing is stored; writing also applies to the two companion products. Both return 1 and work
// without a library object.
VTDB_API int __stdcall VTDB_GetDVOnlineUpdateState(int* mode, int* interval);
VTDB_API int __stdcall VTDB_SetDVOnlineUpdateState(int mode, int interval);

// --------------------------------------------------------------------------------- Synchronisation

// A `since` text holds year, month and day where "2007-09-17" has them; the separators and whatever
// follows are ignored. A shorter one fails the request. All these functions block until the service
// has answered.

// Brings the catalogue up to date with the online service, unless the last complete update was at
// most three days ago, or the registry values DisableInterNet or PartvaultDownload forbid it. What
// fails is made up for by the next call. Call VTDB_ReloadMap afterwards.
//
// With `show_progress`, a window with a Cancel button lies over the owner window, which is
// disabled, and the thread's messages are dispatched. The host may call the library from them:
// another update does nothing, and VTDB_Terminate ends this one.
//
// Returns 0 only when the window cannot be created, and otherwise 1, whatever the update did.
VTDB_API int __stdcall VTDB_UpdateDBAll(int show_progress);

// The same for the host's start: always with the window, but the owner is left alone. Returns 1.
VTDB_API int __stdcall VTDB_UpdateStartUpDBAll();

// As VTDB_UpdateDBAll, whenever the last update was. A null `since` stands for UpdateIniteDate of
// ps.ini; `from` to `language` are as for VTDB_PVSelectPartsCount. `ignore_dates` also rewrites the
// contents that are up to date, and `refresh_thumbnails` fetches the thumbnail of each that is
// rewritten.
VTDB_API int __stdcall VTDB_UpdateDBAllForDev(int show_progress, const wchar_t* since, int from,
                                              int v3d, int vtb, const wchar_t* language,
                                              int refresh_thumbnails, int ignore_dates);

// Asks how many parts (`v3d`), materials (`vtb`) and other contents (`bac`) are new or changed.
// `from` and `language`, which may be null, go to the service as they are. A count that the reply
// lacks is left untouched. Returns 1 when the service answered, and without a library object.
VTDB_API int __stdcall VTDB_PVSelectPartsCount(const wchar_t* since, int from, int v3d, int vtb,
                                               int bac, const wchar_t* language, int* parts,
                                               int* materials, int* others);

// Adds the tables of the fourth folder level and fills them from the service; returns 1 at once
// when that has been done. After a failure the next call completes the work. Call it before the
// first update: until the tables exist, an update stores contents without their level-4 folders.
VTDB_API int __stdcall VTDB_CreateTableForOfficePalette();

// Adds the product's folders of levels 2 and 3 that the catalogue lacks. The lists come from the
// service, or when `online` is 0, from the files PARTS\pvmap*.xml in the common data folder. It
// adds all of them or none.
VTDB_API int __stdcall VTDB_UpdateFolderAll(int online);

// Replace the list of hidden level-2 or level-3 folders by the service's. Without a readable reply
// the list stays as it is.
VTDB_API int __stdcall VTDB_UpdateMaskFolder2(const wchar_t* since);
VTDB_API int __stdcall VTDB_UpdateMaskFolder3(const wchar_t* since);

// These do nothing; the last two return 1.
VTDB_API void __stdcall VTDB_CountUp(int);
VTDB_API int __stdcall VTDB_UpdatePopularity(int);
VTDB_API int __stdcall VTDB_UploadPopularity();

// ------------------------------------------------------------------------------- Estimation export

// Has the running floor-plan application export its tabulation. The user chooses the file format
// (only when `ask_format` is set; it is CSV otherwise), and for CSV the folder and the character
// code. The choices go to the subkey Sekisan of the user's product key, where the partner reads
// them, and a modal dialog waits for the partner. A null `owner` stands for the library's owner.
//
// Returns 1 (IDOK) or 2 (IDCANCEL) as the partner answers; 2 also when it cannot be asked or goes
// away without an answer; -1 when the wait dialog cannot be created. Returns 0 when the export was
// not started: there is no partner or no product key, the choices cannot be stored, or the user has
// cancelled, which leaves the stored choices as they were.
VTDB_API int __stdcall VTDB_EstOut(HWND__* owner, int ask_format);

// Shows the system's folder browser. Returns 1 with the chosen folder in `path`, a buffer of 260
// characters, or 0 with `path` untouched. The three texts may be null, and `initial_folder` may be
// `path` itself. `title` becomes the browser's caption as it is: an empty or null one leaves the
// caption empty.
VTDB_API int __stdcall VTDB_SelectFolder(HWND__* owner, wchar_t* path, const wchar_t* instruction,
                                         const wchar_t* title, const wchar_t* initial_folder);
