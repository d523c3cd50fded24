// Linked into every program of the sanitizer build (never into a release).
//
// Leak checks at exit report what third-party libraries hold, which would
// hide our own reports:
// - libvorbis, reached through libsndfile, loses its stream information on
//   a malformed Ogg file: its one allocation site is suppressed by name.
// - ALSA loads plugins (and the libraries they need) while PortAudio looks
//   for devices, and unloads them again. Once unloaded, what their
//   constructors allocated looks lost: the checker can neither scan their
//   data nor name their frames. Here libraries stay loaded, so nothing of
//   theirs needs suppressing and every report names its frames.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

extern "C" int dlclose(void*) {
    return 0;
}
