// The ids of the estimation export.
#pragma once

#define IDS_EXPORT_FOLDER_INSTRUCTION 160
#define IDS_EXPORT_FOLDER_TITLE 162
#define IDS_EXPORT_OVERWRITE 163

#define IDD_SELECT_FILE_FORMAT 173
#define IDC_FORMAT_CSV 1060
#define IDC_FORMAT_EXCEL 1061

#define IDD_SELECT_CODE 132
#define IDC_CODE_SHIFT_JIS 1050
#define IDC_CODE_UTF8 1036
#define IDC_CODE_UTF16 1037

// The partner application reaches into this dialog by these ids.
#define IDD_EXPORT_PROGRESS 1250
#define IDC_EXPORT_PROGRESS_BAR 1365
#define IDC_EXPORT_PROGRESS_TEXT 1836
