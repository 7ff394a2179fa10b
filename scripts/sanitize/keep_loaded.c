/* Leak reports need the frames of the library that allocated; the GL driver would be unloaded
   before the report is written, so libraries stay loaded to the end of a sanitizer run. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
