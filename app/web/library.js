// JavaScript of the page's own that replaces Emscripten's.
mergeInto(LibraryManager.library, {
  // SDL asks Emscripten to resume its audio context on the first key, click
  // or touch start, once, with no care for a refused start. The page's
  // start-up script (page.js) resumes it on every gesture until the sound
  // plays instead.
  $autoResumeAudioContext: function (ctx, elements) {},

  // SDL sizes the canvas (and reports the dpi) from this ratio. Past two
  // pixels per CSS pixel (three on many phones) text looks barely sharper,
  // yet every frame would fill 2.25 times the pixels: the canvas keeps at
  // most two, and the browser stretches it over the screen.
  emscripten_get_device_pixel_ratio: function () {
    return Math.min((typeof devicePixelRatio == "number" && devicePixelRatio) || 1, 2);
  },
});
