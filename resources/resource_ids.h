// The ids that the lower layers and the frame use. Each area keeps its own beside its .rc file.
#pragma once

#define IDC_STATIC (-1)

#define IDS_ERROR 134
#define IDS_RESTORE_FAILED 161
#define IDS_CANNOT_OPEN_DATABASE 224

#define IDD_COMPACTION 1000

// Pictures, of the resource type "PNG".
#define IDP_BADGE 134
#define IDP_CLOUD_MATERIALS 136
#define IDP_LOGIN_BANNER_PLAIN 137
#define IDP_COLOR_BLACK 139
#define IDP_COLOR_BLUE 140
#define IDP_COLOR_BROWN 141
#define IDP_COLOR_GREEN 142
#define IDP_COLOR_RED 143
#define IDP_COLOR_WHITE 144
#define IDP_COLOR_YELLOW 145
#define IDP_LOGIN_BANNER 146
#define IDP_TABULATION 1001
