#include "ErrorRecord.h"
