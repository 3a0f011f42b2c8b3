#tag Class
Protected Class Stray
	#tag Method, Flags = &h0
		Sub Run()
		End Sub
	#tag EndMethod
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag EndMethod
	#tag Methd, Flags = &h0
	#tag Method, Flags = &h0
		Sub Run()
		End Sub
	#tag EndMethod
End Class
#tag EndClass
