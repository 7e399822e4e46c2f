# Writes the local date and time of the build, as the invariant culture reads it.
string(TIMESTAMP now "%Y-%m-%d %H:%M:%S")
file(WRITE ${OUTPUT} "${now}\n")
