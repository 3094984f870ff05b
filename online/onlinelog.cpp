/*
 * Defines the logging category under which the online code's messages can be filtered.
 */
#include "online/onlinelog.h"

Q_LOGGING_CATEGORY(lcOnline, "velasca.online")
