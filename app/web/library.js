// JavaScript of the page's own that replaces Emscripten's: SDL asks
// Emscripten to resume its audio context on the first key, click or touch
// start, once, with no care for a refused start. The page's start-up script
// (page.js) resumes it on every gesture until the sound plays instead.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function (ctx, elements) {},
});
